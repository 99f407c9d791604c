#pragma once

// Maps the font names the program uses to installed families where the system's own
// matching would pick a poor twin, and gives the windows their design font.
// Call once after the application object exists.
void setUpFonts();
