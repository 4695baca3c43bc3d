// Lets the main window's button column open the questions, and gives the panels the shell's texts
// of engine values.
#include "WireQuestions.h"

#include "confera_answer_windows/openQA.h"
#include "confera_logic/ErrorTexts.h"
#include "confera_services/EngineTexts.h"
#include "confera_services/QuestionsOpener.h"

namespace confera {

void wireQuestions() {
    setEngineTexts(getSDKErrDesc, getQuesStateText);
    setQuestionsOpener([] { openQA::instance()->showQA(); });
}

}  // namespace confera
