// Lets the main window's button column open the questions, and gives the panels the shell's texts
// of engine values (confera_services/EngineTexts.h).
#pragma once

namespace confera {

void wireQuestions();

}  // namespace confera
