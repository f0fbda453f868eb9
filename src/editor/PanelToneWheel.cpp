#include "editor/Blorva1Panel.h"

// Placeholder bodies until the note chooser's panel operations land.

void Blorva1Panel::openToneWheel (int) {}

void Blorva1Panel::closeToneWheel()
{
    toneWheel.setVisible (false);
    toneWheelStep = -1;
}

void Blorva1Panel::applyToneWheelChoice (int, bool) {}
