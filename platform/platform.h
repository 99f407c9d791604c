#pragma once

class Prompts;
class Screen;
class ProgramEnd;
class ProgramStarter;
class Printer;

// The services of the operating system and the toolkit that the program uses. One set of
// production implementations lives for the run; every test builds its own set of doubles.
struct Platform
{
    Prompts &prompts;
    Screen &screen;
    ProgramEnd &programEnd;
    ProgramStarter &programStarter;
    Printer &printer;
};
