#include "editor/Blorva1Panel.h"

// Placeholder bodies until the settings menu lands.

void Blorva1Panel::showSettingsMenu() {}
void Blorva1Panel::handleSettingsMenuResult (int) {}
