#pragma once

// Registers the game's compiled-in artwork and fonts (":/images/...", ":/fonts/...").
// The resources live in a static library, whose registration code the linker would otherwise
// drop because nothing names it; calling this once before the first use keeps it. Safe to call
// more than once.
void initResources();
