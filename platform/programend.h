#pragma once

// Ends the program at once: nothing is asked and nothing is saved.
class ProgramEnd
{
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram() = 0;
};
