#include "lotmaraapplication.h"

#include "form1.h"

#include <QGuiApplication>
#include <QScreen>

LotmaraApplication::LotmaraApplication()
    : m_platform {m_prompts, m_screen, m_programEnd, m_programStarter, m_printer}
    , m_form(std::make_unique<Form1>(m_session, m_graph, m_text, m_platform))
{
}

LotmaraApplication::~LotmaraApplication() = default;

void LotmaraApplication::start()
{
    m_form->Form_Load();
    // The window is as large as the screen, so it starts in the screen's top left corner
    // instead of wherever the window manager would cascade it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_form->move(screen->availableGeometry().topLeft());
    m_form->show();
}
