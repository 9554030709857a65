#!/usr/bin/env python3
"""Writes the game's style set: resources/style/tile-{default,osx,ios,android}.qss and the small
SVG glyphs they use for the combo box and spin box.

All four sheets come from one set of rules below, so a control styled in one look is styled in
every look; the variants differ only in their values (colours, radii, sizes). The outputs are
committed; edit this script and run it again to change the look:

    python3 scripts/make-style-sheets.py          # rewrite the files
    python3 scripts/make-style-sheets.py --check  # exit 1 if a committed file is stale

Rules a change here must keep:
- No min/max width or height on widgets the window sizes itself (rows, headers, fields): Qt
  resets such limits to 0 / unlimited rather than to the window's own values when the sheet is
  switched off, so the plain look would lose its row heights. Sub-controls are free to size.
- The pages stay transparent: the window paints the one background, so a glow drawn behind the
  board shows around the tiles.
- Tiles are painted at 0.7 opacity; their face colours are chosen to read well at that.
"""

import sys
from pathlib import Path
from string import Template

OUT = Path(__file__).resolve().parent.parent / "resources" / "style"

# Ink of the field glyphs, and the same ink when the control is at its limit.
GLYPH_INK = "#456069"
GLYPH_INK_OFF = "#b3c3c8"

GLYPHS = {
    "chevron-down": "M2.5 4.5 6 8l3.5-3.5",
    "chevron-up": "M2.5 7.5 6 4l3.5 3.5",
    "plus": "M6 2.25v7.5M2.25 6h7.5",
    "minus": "M2.25 6h7.5",
}


def glyph_svg(path: str, ink: str) -> str:
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">'
        f'<path d="{path}" fill="none" stroke="{ink}" stroke-width="1.8" '
        'stroke-linecap="round" stroke-linejoin="round"/></svg>\n'
    )


def glyph_files() -> dict:
    files = {}
    for name, path in GLYPHS.items():
        files[f"{name}.svg"] = glyph_svg(path, GLYPH_INK)
    for name in ("plus", "minus"):
        files[f"{name}-off.svg"] = glyph_svg(GLYPHS[name], GLYPH_INK_OFF)
    return files


RULES = Template(
    """\
/* Pokoris: the $title look. Written by scripts/make-style-sheets.py from the rules shared by all
   four looks; change the script and run it again rather than editing this file. */

* {
    font-family: "Pokoris Sans JP";
}

/* The window paints the one background; the pages and the board stay clear so that a glow
   behind the board shows around the tiles. */
TForm1 {
    background: $window;
}
#Setting, #Tile, ScaledLayout, #Layout1 {
    background: transparent;
}

/* Toolbars */
ToolBar {
    background: $bar_bg;
    border: none;
}
ToolBar QLabel {
    background: transparent;
    color: $bar_title;
    font-size: $bar_title_size;
    font-weight: bold;
}
/* ToolButton draws its own glyph in this colour, with or without a sheet. */
ToolButton {
    color: $tool_ink;
    background: transparent;
    border: 1px solid transparent;
    border-radius: $tool_radius;
    margin: $tool_margin;
    /* The border shows the focus; without a sheet the platform's focus frame does. */
    outline: none;
}
/* Qt draws a rounded border as four edges and four corners that overlap where they meet: a
   see-through colour shows a light dot at each joint (at scale 2), so the edges get the opaque
   colour that the see-through one makes over the bar and the button's own background. */
ToolButton[styleLookup="arrowrighttoolbuttonbordered"],
ToolButton[styleLookup="arrowlefttoolbuttonbordered"] {
    background: $tool_bordered_bg;
    border-color: $tool_border_seen;
}
ToolButton:hover {
    background: $tool_hover;
}
ToolButton[styleLookup="arrowrighttoolbuttonbordered"]:hover,
ToolButton[styleLookup="arrowlefttoolbuttonbordered"]:hover {
    border-color: $tool_border_seen_hover;
}
/* The keyboard's place: the buttons take the focus only by Tab. */
ToolButton:focus,
ToolButton[styleLookup="arrowrighttoolbuttonbordered"]:focus,
ToolButton[styleLookup="arrowlefttoolbuttonbordered"]:focus {
    border-color: $tool_focus;
}
ToolButton:pressed,
ToolButton[styleLookup="arrowrighttoolbuttonbordered"]:pressed,
ToolButton[styleLookup="arrowlefttoolbuttonbordered"]:pressed {
    background: $tool_pressed;
    border-color: $tool_pressed_border_seen;
}

/* Settings list */
QScrollArea#lbSetting, #lbSettingContent {
    background: transparent;
    border: none;
}
#lbSetting QScrollBar:vertical {
    background: transparent;
    width: 8px;
    margin: 2px 0 2px 0;
}
#lbSetting QScrollBar::handle:vertical {
    background: $scroll_handle;
    border-radius: 3px;
    margin: 0 1px 0 1px;
    min-height: 32px;
}
#lbSetting QScrollBar::handle:vertical:hover,
#lbSetting QScrollBar::handle:vertical:pressed {
    background: $scroll_handle_hover;
}
#lbSetting QScrollBar::add-line:vertical, #lbSetting QScrollBar::sub-line:vertical {
    height: 0;
    border: none;
    background: none;
}
#lbSetting QScrollBar::add-page:vertical, #lbSetting QScrollBar::sub-page:vertical {
    background: none;
}

#ListBoxGroupHeader1, #ListBoxGroupHeader2 {
    background: transparent;
    color: $header_ink;
    font-size: $header_size;
    font-weight: bold;
    padding: $header_padding;
}

/* The rows of a group read as one card: the first row carries the top corners, the last the
   bottom ones, and hairlines part the rows in between. */
ListBoxItem {
    background: $row_bg;
    border: 1px solid $card_edge;
}
#ListBoxItem1 {
    border-radius: $card_radius;
}
#ListBoxItem3 {
    border-bottom-color: $row_divider;
    border-top-left-radius: $card_radius;
    border-top-right-radius: $card_radius;
}
#ListBoxItem2 {
    border-top: none;
    border-bottom-color: $row_divider;
}
#ListBoxItem4 {
    border-top: none;
    border-bottom-left-radius: $card_radius;
    border-bottom-right-radius: $card_radius;
}
ListBoxItem #itemText {
    background: transparent;
    border: none;
    color: $ink;
    font-size: $row_text_size;
}

#ListBoxGroupFooter1 {
    background: transparent;
    color: $footer_ink;
    font-size: 12px;
}
#ListBoxGroupFooter1:hover {
    color: $accent_ink;
}

/* New game */
QPushButton#btnNewGame {
    background: $cta_bg;
    color: $cta_ink;
    border: 2px solid $cta_edge;
    border-radius: $cta_radius;
    font-size: $cta_text_size;
    font-weight: bold;
    outline: none;
}
QPushButton#btnNewGame:hover {
    background: $cta_hover;
}
QPushButton#btnNewGame:focus {
    border-color: $focus_ring;
}
QPushButton#btnNewGame:pressed {
    background: $cta_pressed;
    border-color: $cta_pressed_edge;
    color: $cta_pressed_ink;
}

/* Fields. Once a sheet styles a combo box or spin box at all, Qt stops drawing their native
   arrows, so every sub-control is given here. */
QComboBox, QSpinBox {
    background: $field_bg;
    color: $ink;
    border: $field_border_width solid $field_edge;
    border-radius: $field_radius;
    font-size: $field_text_size;
    selection-background-color: $accent_soft;
    selection-color: $ink;
}
QComboBox:hover, QSpinBox:hover {
    border-color: $field_hover_edge;
}
QComboBox {
    /* A list that drops below the field, so the popup takes the item rules below. */
    combobox-popup: 0;
    padding: 0 40px 0 12px;
}
QComboBox:focus, QSpinBox:focus {
    border-color: $focus_ring;
}
QComboBox:on {
    border-color: $accent_strong;
}
QComboBox::drop-down {
    subcontrol-origin: padding;
    subcontrol-position: top right;
    width: 36px;
    border: none;
    border-left: 1px solid $field_divider;
    margin: 9px 0 9px 0;
}
QComboBox::down-arrow {
    image: url(:/style/chevron-down.svg);
    width: 12px;
    height: 12px;
}
QComboBox::down-arrow:on {
    image: url(:/style/chevron-up.svg);
}
QComboBox QAbstractItemView {
    background: $popup_bg;
    color: $ink;
    border: 1px solid $field_edge;
    padding: 4px;
    outline: none;
}
QComboBox QAbstractItemView::item {
    min-height: $popup_item_height;
    padding: 0 8px 0 8px;
    border-radius: $popup_item_radius;
    color: $ink;
}
QComboBox QAbstractItemView::item:hover {
    background: $accent_faint;
}
QComboBox QAbstractItemView::item:selected {
    background: $accent_soft;
    color: $ink;
}

/* The speed reads as a number with a minus and a plus step beside it. */
QSpinBox {
    padding: 0 80px 0 12px;
}
QSpinBox::up-button, QSpinBox::down-button {
    subcontrol-origin: border;
    subcontrol-position: center right;
    width: $step_size;
    height: $step_size;
    border: none;
    border-radius: $step_radius;
    background: $step_bg;
}
QSpinBox::up-button {
    right: 6px;
}
QSpinBox::down-button {
    right: $step_second_offset;
}
QSpinBox::up-button:hover, QSpinBox::down-button:hover {
    background: $step_hover;
}
QSpinBox::up-button:pressed, QSpinBox::down-button:pressed {
    background: $step_pressed;
}
QSpinBox::up-button:disabled, QSpinBox::down-button:disabled,
QSpinBox::up-button:off, QSpinBox::down-button:off {
    background: $step_off;
}
QSpinBox::up-arrow {
    image: url(:/style/plus.svg);
    width: 12px;
    height: 12px;
}
QSpinBox::down-arrow {
    image: url(:/style/minus.svg);
    width: 12px;
    height: 12px;
}
QSpinBox::up-arrow:disabled, QSpinBox::up-arrow:off {
    image: url(:/style/plus-off.svg);
}
QSpinBox::down-arrow:disabled, QSpinBox::down-arrow:off {
    image: url(:/style/minus-off.svg);
}

ToggleSwitch {
    qproperty-trackOnColor: $accent;
    qproperty-trackOffColor: $switch_off;
    qproperty-thumbColor: $switch_thumb;
}

/* Drawer */
DrawerView {
    background: $drawer_bg;
    border-right: 1px solid $drawer_edge;
}
ToolBar#ToolBar1 {
    background: $drawer_bar_bg;
}
ToolBar#ToolBar1 QLabel {
    color: $drawer_bar_title;
    font-size: $drawer_title_size;
}
TrackBar {
    background: transparent;
}
TrackBar::groove:horizontal {
    height: 4px;
    border-radius: 2px;
    background: $slider_track;
}
TrackBar::sub-page:horizontal {
    height: 4px;
    border-radius: 2px;
    background: $accent;
}
TrackBar::handle:horizontal {
    width: $handle_inner;
    height: $handle_inner;
    margin: -6px 0 -6px 0;
    border: $handle_border_width solid $handle_edge;
    border-radius: 8px;
    background: $handle_bg;
}
TrackBar::handle:horizontal:hover, TrackBar::handle:horizontal:pressed {
    background: $handle_hover;
}
TrackBar::handle:horizontal:focus {
    background: $focus_ring;
}

/* Tiles: a face with a darker lip along its bottom edge. The lip is the last stops of the
   background rather than a wider bottom border, so it follows the rounded corners. Tiles are
   painted at 0.7 opacity while in play, so the number is kept dark and heavy. */
TileButton {
    background: $tile_bg;
    color: $tile_ink;
    border: 1px solid $tile_edge;
    border-radius: $tile_radius;
    font-size: 30px;
    font-weight: bold;
    outline: none;
}
TileButton:hover {
    background: $tile_hover;
    border-color: $accent;
}
TileButton:focus {
    border-color: $tile_focus;
}
TileButton:pressed {
    background: $tile_pressed;
    border-color: $accent_strong;
}
"""
)

# The game's own look: a calm light surface, dark slate toolbars, a dark-turquoise accent.
DEFAULT = {
    "title": "default",
    "window": "#edf2f3",
    "ink": "#1d2b33",
    "accent": "#00ced1",
    "accent_strong": "#00a9ac",
    "accent_ink": "#00797c",
    "accent_soft": "#c9f3f4",
    "accent_faint": "#e6f9fa",
    "focus_ring": "#0a6f72",
    "bar_face": ("#24363f", "#1b2a31"),
    "bar_edge": ("#00b8bb", 2),
    "bar_title": "#f2fbfb",
    "bar_title_size": "17px",
    "tool_ink": "#f2fbfb",
    "tool_radius": "8px",
    "tool_margin": "6px 6px 6px 6px",
    "tool_bordered_bg": "rgba(255, 255, 255, 0.04)",
    "tool_border": "rgba(255, 255, 255, 0.30)",
    "tool_hover": "rgba(255, 255, 255, 0.12)",
    "tool_pressed": "rgba(0, 206, 209, 0.45)",
    "tool_pressed_border": "#00ced1",
    "tool_focus": "#5fd8da",
    "scroll_handle": "rgba(29, 43, 51, 0.22)",
    "scroll_handle_hover": "rgba(29, 43, 51, 0.42)",
    "header_ink": "#56707a",
    "header_size": "12px",
    "header_padding": "6px 0 0 10px",
    "row_bg": "#ffffff",
    "card_edge": "#d6e1e4",
    "row_divider": "#e6edef",
    "card_radius": "12px",
    "row_text_size": "15px",
    "footer_ink": "#7a8f97",
    "cta_bg": "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2adbde, stop:1 #00c3c6)",
    "cta_hover": "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #48e3e5, stop:1 #0ccfd2)",
    "cta_pressed": "#00abae",
    "cta_ink": "#06393b",
    "cta_pressed_ink": "#032a2c",
    "cta_edge": "#00b3b6",
    "cta_pressed_edge": "#00969a",
    "cta_radius": "12px",
    "cta_text_size": "20px",
    "field_bg": "#fbfdfd",
    "field_edge": "#c3d3d8",
    "field_hover_edge": "#00ced1",
    "field_divider": "#dfe8eb",
    "field_border_width": "1px",
    "field_radius": "8px",
    "field_text_size": "15px",
    "popup_bg": "#ffffff",
    "popup_item_height": "32px",
    "popup_item_radius": "6px",
    "step_size": "30px",
    "step_radius": "8px",
    "step_second_offset": "40px",
    "step_bg": "#e9f3f5",
    "step_hover": "#cff1f2",
    "step_pressed": "#a6e6e8",
    "step_off": "#f3f7f8",
    "switch_off": "#c2d0d5",
    "switch_thumb": "#ffffff",
    "drawer_bg": "#f5f9fa",
    "drawer_edge": "#cbd8dc",
    "drawer_bar_face": ("#24363f", "#1b2a31"),
    "drawer_bar_edge": ("#00b8bb", 2),
    "drawer_bar_title": "#f2fbfb",
    "drawer_title_size": "15px",
    "slider_track": "#cbd8dc",
    "handle_inner": "12px",
    "handle_border_width": "2px",
    "handle_edge": "#00b3b6",
    "handle_bg": "#ffffff",
    "handle_hover": "#e6f9fa",
    "tile_face": ("#ffffff", "#edf4f5"),
    "tile_hover_face": ("#f5fefe", "#daf6f7"),
    "tile_pressed_face": ("#c9f2f3", "#b9eeef"),
    "tile_ink": "#0b1f26",
    "tile_edge": "#bccdd2",
    "tile_lip": 4,
    "tile_lip_color": "#a3b9c0",
    "tile_radius": "12px",
    "tile_focus": "#00a9ac",
}

# macOS: a light unified title bar, grey system tones and rounder corners.
OSX = {
    **DEFAULT,
    "title": "macOS",
    "window": "#ececee",
    "ink": "#262629",
    "bar_face": ("#f6f6f7", "#e2e2e5"),
    "bar_edge": ("#c4c4c8", 1),
    "bar_title": "#2b2b2e",
    "bar_title_size": "15px",
    "tool_ink": "#3b3b3f",
    "tool_radius": "9px",
    "tool_bordered_bg": "qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #f0f0f2)",
    "tool_border": "#c2c2c7",
    "tool_hover": "rgba(0, 0, 0, 0.06)",
    "tool_pressed": "#d9d9de",
    "tool_pressed_border": "#aeaeb4",
    "tool_focus": "#0a84ff",
    "scroll_handle": "rgba(0, 0, 0, 0.22)",
    "scroll_handle_hover": "rgba(0, 0, 0, 0.40)",
    "header_ink": "#6e6e73",
    "card_edge": "#d4d4d8",
    "row_divider": "#e4e4e7",
    "card_radius": "14px",
    "row_text_size": "14px",
    "footer_ink": "#86868b",
    "cta_radius": "14px",
    "focus_ring": "#5fd8da",
    "field_bg": "#ffffff",
    "field_edge": "#c6c6cb",
    "field_divider": "#e3e3e7",
    "field_radius": "10px",
    "field_text_size": "14px",
    "popup_item_height": "28px",
    "step_radius": "9px",
    "step_bg": "#efeff2",
    "step_hover": "#d5f3f4",
    "step_off": "#f6f6f8",
    "switch_off": "#d4d4d9",
    "drawer_bg": "#f4f4f6",
    "drawer_edge": "#c9c9ce",
    "drawer_bar_face": ("#f6f6f7", "#e2e2e5"),
    "drawer_bar_edge": ("#c4c4c8", 1),
    "drawer_bar_title": "#2b2b2e",
    "drawer_title_size": "14px",
    "slider_track": "#d0d0d5",
    "handle_inner": "14px",
    "handle_border_width": "1px",
    "handle_edge": "#b8b8be",
    "tile_face": ("#ffffff", "#f0f0f2"),
    "tile_ink": "#1a1a1d",
    "tile_edge": "#c6c6cc",
    "tile_lip": 3,
    "tile_lip_color": "#b1b1b8",
    "tile_radius": "16px",
}

# iOS: bright grouped surfaces, a pale bar with tinted glyphs, borderless fields and roomy
# targets. Row heights belong to the window, so the roominess is in the controls themselves.
IOS = {
    **DEFAULT,
    "title": "iOS",
    "window": "#f2f2f7",
    "ink": "#1c1c1e",
    "bar_face": ("#f8f8fa", "#f8f8fa"),
    "bar_edge": ("#c6c6c8", 1),
    "bar_title": "#1c1c1e",
    "bar_title_size": "17px",
    "tool_ink": "#009a9d",
    "tool_radius": "10px",
    "tool_margin": "6px 5px 3px 5px",
    "tool_bordered_bg": "transparent",
    "tool_border": "rgba(0, 154, 157, 0.35)",
    "tool_hover": "rgba(0, 206, 209, 0.10)",
    "tool_pressed": "rgba(0, 206, 209, 0.22)",
    "tool_pressed_border": "rgba(0, 154, 157, 0.55)",
    "tool_focus": "#008f92",
    "scroll_handle": "rgba(0, 0, 0, 0.25)",
    "scroll_handle_hover": "rgba(0, 0, 0, 0.40)",
    "header_ink": "#6d6d72",
    "header_size": "13px",
    "header_padding": "6px 0 0 14px",
    "card_edge": "#ffffff",
    "row_divider": "#e2e2e7",
    "card_radius": "12px",
    "row_text_size": "16px",
    "footer_ink": "#8a8a8e",
    "cta_bg": "#00ced1",
    "cta_hover": "#23d7da",
    "cta_edge": "#00ced1",
    "cta_radius": "14px",
    "cta_text_size": "21px",
    "focus_ring": "#008f92",
    "field_bg": "#f2f2f7",
    "field_edge": "#f2f2f7",
    "field_hover_edge": "#9fe6e7",
    "field_divider": "#dcdce2",
    "field_radius": "10px",
    "field_text_size": "16px",
    "popup_item_height": "44px",
    "popup_item_radius": "8px",
    "step_size": "32px",
    "step_radius": "9px",
    "step_second_offset": "41px",
    "step_bg": "#ffffff",
    "step_hover": "#e3f8f9",
    "step_pressed": "#bff0f1",
    "step_off": "#f7f7fa",
    "switch_off": "#e0e0e5",
    "drawer_bg": "#f2f2f7",
    "drawer_edge": "#d1d1d6",
    "drawer_bar_face": ("#f8f8fa", "#f8f8fa"),
    "drawer_bar_edge": ("#c6c6c8", 1),
    "drawer_bar_title": "#1c1c1e",
    "slider_track": "#dcdce1",
    "handle_inner": "14px",
    "handle_border_width": "1px",
    "handle_edge": "#cfcfd4",
    "tile_face": ("#ffffff", "#ffffff"),
    "tile_hover_face": ("#effcfc", "#effcfc"),
    "tile_ink": "#111113",
    "tile_edge": "#d6d6db",
    "tile_lip": 3,
    "tile_lip_color": "#c4c4cb",
    "tile_radius": "14px",
}

# Android: a coloured app bar with round icon buttons, outlined fields, a pill-shaped action
# and a solid slider thumb.
ANDROID = {
    **DEFAULT,
    "title": "Android",
    "window": "#f4f9f9",
    "ink": "#172426",
    "accent_ink": "#00767a",
    "bar_face": ("#00878a", "#00878a"),
    "bar_edge": ("#006c6f", 1),
    "bar_title": "#ffffff",
    "bar_title_size": "18px",
    "tool_ink": "#ffffff",
    "tool_radius": "16px",
    "tool_margin": "6px 7px 5px 7px",
    "tool_bordered_bg": "transparent",
    "tool_border": "rgba(255, 255, 255, 0.35)",
    "tool_hover": "rgba(255, 255, 255, 0.14)",
    "tool_pressed": "rgba(255, 255, 255, 0.28)",
    "tool_pressed_border": "rgba(255, 255, 255, 0.6)",
    "tool_focus": "#ffffff",
    "scroll_handle": "rgba(0, 0, 0, 0.25)",
    "scroll_handle_hover": "rgba(0, 0, 0, 0.40)",
    "header_ink": "#00767a",
    "header_size": "13px",
    "header_padding": "6px 0 0 12px",
    "card_edge": "#dde8e9",
    "row_divider": "#e4ecec",
    "card_radius": "12px",
    "row_text_size": "15px",
    "footer_ink": "#6f8285",
    "cta_bg": "#00ced1",
    "cta_hover": "#1fd6d9",
    "cta_pressed": "#00b1b4",
    "cta_edge": "#00ced1",
    "cta_pressed_edge": "#00b1b4",
    "cta_radius": "26px",
    "focus_ring": "#00676a",
    "field_bg": "#ffffff",
    "field_edge": "#7d8d90",
    "field_hover_edge": "#172426",
    "field_divider": "#ffffff",
    "field_radius": "4px",
    "popup_item_height": "44px",
    "popup_item_radius": "0px",
    "step_size": "32px",
    "step_radius": "16px",
    "step_second_offset": "40px",
    "step_bg": "transparent",
    "step_hover": "rgba(0, 135, 138, 0.10)",
    "step_pressed": "rgba(0, 135, 138, 0.22)",
    "step_off": "transparent",
    "switch_off": "#bfcbcd",
    "drawer_bg": "#ffffff",
    "drawer_edge": "#d6e0e1",
    "drawer_bar_face": ("#00878a", "#00878a"),
    "drawer_bar_edge": ("#006c6f", 1),
    "drawer_bar_title": "#ffffff",
    "drawer_title_size": "16px",
    "slider_track": "#bfe9ea",
    "handle_inner": "16px",
    "handle_border_width": "0px",
    "handle_edge": "#00ced1",
    "handle_bg": "#00b3b6",
    "handle_hover": "#009a9d",
    "tile_face": ("#ffffff", "#ffffff"),
    "tile_hover_face": ("#eefbfb", "#eefbfb"),
    "tile_ink": "#00363a",
    "tile_edge": "#d2dfe1",
    "tile_lip": 3,
    "tile_lip_color": "#b3c5c8",
    "tile_radius": "12px",
}

VARIANTS = {"default": DEFAULT, "osx": OSX, "ios": IOS, "android": ANDROID}


# Heights the window gives the strips whose bottom edge is painted into their background.
TILE_SIDE = 99  # a tile's design size; its sheet rules are drawn at that size and scaled
PAGE_BAR_HEIGHT = 48
DRAWER_BAR_HEIGHT = 40


def edged(face: tuple, edge_color: str, edge_px: float, height: int) -> str:
    """A top-to-bottom gradient ending in a solid band edge_px high.

    Bands along an edge are painted this way rather than as a wider border: a border follows
    rounded corners badly, and on a toolbar it would shrink the area the window lays the title
    and buttons out in, so the plain look would place them differently."""
    edge = 1.0 - edge_px / height
    return (
        f"qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 {face[0]}, "
        f"stop:{edge - 0.001:.3f} {face[1]}, stop:{edge:.3f} {edge_color}, stop:1 {edge_color})"
    )


def rgba(colour: str) -> tuple:
    """The channels of "#rrggbb", "rgba(r, g, b, a)" or "transparent", alpha from 0 to 1."""
    if colour == "transparent":
        return (0.0, 0.0, 0.0, 0.0)
    if colour.startswith("#") and len(colour) == 7:
        return tuple(int(colour[k : k + 2], 16) for k in (1, 3, 5)) + (1.0,)
    if colour.startswith("rgba(") and colour.endswith(")"):
        r, g, b, a = (float(part) for part in colour[5:-1].split(","))
        return (r, g, b, a)
    raise ValueError(f"not a plain colour: {colour}")


def seen_over(colours: list) -> str:
    """The opaque colour that the colours make painted one over the other, the first at the
    bottom; colours under an opaque one do not matter and may be anything."""
    top = len(colours) - 1
    while top > 0 and not (colours[top].startswith("#") and len(colours[top]) == 7):
        top -= 1
    out = rgba(colours[top])[:3]
    for colour in colours[top + 1 :]:
        r, g, b, a = rgba(colour)
        out = tuple(c * (1 - a) + n * a for c, n in zip(out, (r, g, b)))
    return "#" + "".join(f"{round(c):02x}" for c in out)


def bar_middle(face: tuple) -> str:
    """The bar's colour half-way down, where the tool buttons stand."""
    a, b = rgba(face[0]), rgba(face[1])
    return "#" + "".join(f"{round((x + y) / 2):02x}" for x, y in zip(a[:3], b[:3]))


def sheet(values: dict) -> str:
    derived = dict(values)
    bar = bar_middle(values["bar_face"])
    border, pressed_border = values["tool_border"], values["tool_pressed_border"]
    derived["tool_border_seen"] = seen_over([bar, values["tool_bordered_bg"], border])
    derived["tool_border_seen_hover"] = seen_over([bar, values["tool_hover"], border])
    derived["tool_pressed_border_seen"] = seen_over([bar, values["tool_pressed"], pressed_border])
    derived["bar_bg"] = edged(values["bar_face"], *values["bar_edge"], PAGE_BAR_HEIGHT)
    derived["drawer_bar_bg"] = edged(
        values["drawer_bar_face"], *values["drawer_bar_edge"], DRAWER_BAR_HEIGHT
    )
    lip, lip_color = values["tile_lip"], values["tile_lip_color"]
    derived["tile_bg"] = edged(values["tile_face"], lip_color, lip, TILE_SIDE)
    derived["tile_hover"] = edged(values["tile_hover_face"], values["accent_strong"], lip, TILE_SIDE)
    # A pressed tile sinks: its lip is half as deep.
    derived["tile_pressed"] = edged(
        values["tile_pressed_face"], values["accent_strong"], lip / 2, TILE_SIDE
    )
    return RULES.substitute(derived)


def outputs() -> dict:
    files = {f"tile-{name}.qss": sheet(values) for name, values in VARIANTS.items()}
    files.update(glyph_files())
    return files


def main() -> int:
    check = "--check" in sys.argv[1:]
    stale = []
    for name, text in outputs().items():
        path = OUT / name
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("stale: " + ", ".join(stale) + " (run scripts/make-style-sheets.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
