#pragma once

#include "programend.h"

// Records that the program would have ended.
class FakeProgramEnd : public ProgramEnd
{
public:
    void endProgram() override { ++calls; }

    int calls = 0;
};
