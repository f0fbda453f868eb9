#include "editor/Blorva1Panel.h"

// Placeholder body until the RANDOM key's generator run lands.

void Blorva1Panel::generateRandomPattern() {}
