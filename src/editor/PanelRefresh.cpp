#include "editor/Blorva1Panel.h"

// Placeholder body until the refresh lands.

void Blorva1Panel::refresh() {}
