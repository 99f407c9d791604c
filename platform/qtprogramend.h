/*
 * The toolkit's ProgramEnd hides all windows, then leaves every event loop.
 */
#pragma once

#include "programend.h"

class QtProgramEnd : public ProgramEnd
{
public:
    void endProgram() override;
};
