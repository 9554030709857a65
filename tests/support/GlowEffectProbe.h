#pragma once

#include "ScreenPixels.h"
#include "widgets/effects/GlowEffect.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

// What tests and benchmarks see of a glow beyond what the game uses: the work it has done, a
// read of its target's look forced now, and the oracle for a glow that was not told of a change.
class GlowEffectProbe {
public:
    // Reads of the target's look, blurs done so far, and halos kept now.
    static int ShapeReads(const GlowEffect& glow) { return glow.shapeReads_; }
    static int HalosBuilt(const GlowEffect& glow) { return glow.halosBuilt_; }
    static int CachedHalos(const GlowEffect& glow) {
        return static_cast<int>(glow.look_.halos.size());
    }

    // Reads the target's look now, as the glow does before a frame once told of a change.
    static void ReadNow(GlowEffect& glow) { glow.readLook(); }

    // The pixels of the halo on show that differ from what the same glow paints from a read of
    // its target made now: 0 when it was told of every change of the look (and while no halo
    // shows). The glow itself is left as it was.
    static int StalePixels(const GlowEffect& glow) {
        const QWidget* halo = glow.shownHalo();
        if (halo == nullptr || !glow.target_->isVisible())
            return 0;
        const qreal dpr = halo->devicePixelRatioF();
        QImage shape = glow.shapeNow(dpr);
        // The halo is painted from these alone, with the glow's softness, opacity and colour.
        if (dpr == glow.look_.dpr && shape == glow.look_.shape)
            return 0;
        GlowEffect::Look held = glow.look_;
        GlowEffect::Look fresh = glow.lookOf(std::move(shape), dpr);
        return differingPixels(painted(glow, *halo, held), painted(glow, *halo, fresh));
    }

private:
    // What the halo paints from `look`, where it shows (within its mask, if it has one).
    static QImage painted(const GlowEffect& glow, const QWidget& halo, GlowEffect::Look& look) {
        const qreal dpr = halo.devicePixelRatioF();
        QImage image((QSizeF(halo.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        const QRegion shows = halo.mask().isEmpty() ? QRegion(halo.rect()) : halo.mask();
        QPainter painter(&image);
        painter.setClipRegion(shows);
        glow.paintLook(painter, shows, look);
        return image;
    }
};
