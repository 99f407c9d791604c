/*
 * Builds the world in member order: the fakes, then the platform holding them, then the form. The
 * start-up load runs only for Load::Yes.
 */
#include "world.h"

World::World(double screenWidthTwips, double screenHeightTwips, Load load)
    : screen(screenWidthTwips, screenHeightTwips)
    , platform {prompts, screen, programEnd, programStarter, printer}
    , form(session, graph, text, platform)
{
    if (load == Load::Yes)
        form.Form_Load();
}
