// The standard texts of the help types.
#include <QCoreApplication>

#include "qtutil/CustomTextTable.h"
#include "ui_controls/MeetingEngine.h"
#include "ui_controls/PopupInfoControl.h"

namespace UICTL_HIDDEN ui_controls {

namespace {

// The display word a placeholder stands for.
enum Word { None, Meeting, Demo, Host };

struct HelpTextRow {
    int type;
    const char* text;
    Word first;
    Word second;
};

const HelpTextRow kTexts[] = {
    {1,
     QT_TRANSLATE_NOOP(
         "QObject", "Copy this link and send to others who you want to invite by other tools(such as MSN)."),
     None, None},
    {2, QT_TRANSLATE_NOOP("QObject", "You can click here to close or open the microphone!"), None, None},
    {3, QT_TRANSLATE_NOOP("QObject", "You can click here to close or open the camera!"), None, None},
    {4, QT_TRANSLATE_NOOP("QObject", "Right click here, you can set the main video!"), None, None},
    {5, QT_TRANSLATE_NOOP("QObject", "Here you can invite more people to participate in the %1!"), Meeting,
     None},
    {6,
     QT_TRANSLATE_NOOP(
         "QObject", "If your network is not smooth or you need to move, you can switch the voice to phone!"),
     None, None},
    {7,
     QT_TRANSLATE_NOOP("QObject",
                       "You can change interfacial mode, to make other's interfacial follow with %1 or not!"),
     Demo, None},
    {8, QT_TRANSLATE_NOOP("QObject", "Here to view the current %1 interfacial state!"), Meeting, None},
    {9,
     QT_TRANSLATE_NOOP("QObject",
                       "Current in the interfacial synchronous mode, you can not switch to other interface!"),
     None, None},
    {11,
     QT_TRANSLATE_NOOP("QObject",
                       "You have been out of sync with the %1, you can click here to keep synchronization!"),
     Demo, None},
    {12,
     QT_TRANSLATE_NOOP(
         "QObject", "Your network is very bad, if it affect the voice quality, you can switch to telephone!"),
     None, None},
    {13, QT_TRANSLATE_NOOP("QObject", "Did you forget to turn on the microphone?"), None, None},
    {14, QT_TRANSLATE_NOOP("QObject", "Your requests to speak has not yet been approved!"), None, None},
    {15, QT_TRANSLATE_NOOP("QObject", "Did you forget to press F2?"), None, None},
    {16,
     QT_TRANSLATE_NOOP("QObject",
                       "There has been no detection to your voice, may be your voice equipment failure or "
                       "select not right."),
     None, None},
    {17, QT_TRANSLATE_NOOP("QObject", "Your microphone has been opened!"), None, None},
    {18, QT_TRANSLATE_NOOP("QObject", "Your microphone has been closed!"), None, None},
    {19, QT_TRANSLATE_NOOP("QObject", "Your camera has been closed!"), None, None},
    {20,
     QT_TRANSLATE_NOOP(
         "QObject",
         "Here you can adjust the display scale to 100%, so that to get original flavor display effect!"),
     None, None},
    {21, QT_TRANSLATE_NOOP("QObject", "You can adjust the display mode!"), None, None},
    {22,
     QT_TRANSLATE_NOOP("QObject",
                       "We also support the shortcut way to upload: drag file into, file copy,file paste!"),
     None, None},
    {23, QT_TRANSLATE_NOOP("QObject", "Request to speak, You can click here to approve it."), None, None},
    {24, QT_TRANSLATE_NOOP("QObject", "Your requests to speak has been refused"), None, None},
    {25, QT_TRANSLATE_NOOP("QObject", "You have got the remote screen control permissions"), None, None},
    {26, QT_TRANSLATE_NOOP("QObject", "You have lost the remote screen control permissions"), None, None},
    {27, QT_TRANSLATE_NOOP("QObject", "You role have been changed"), None, None},
    {28, QT_TRANSLATE_NOOP("QObject", "You can also select a whisper objects in this!"), None, None},
    {30,
     QT_TRANSLATE_NOOP("QObject",
                       "When select erase, You can delet items by drag frame when pressing mouse left"),
     None, None},
    {31, QT_TRANSLATE_NOOP("QObject", "Your request open video was send"), None, None},
    {32, QT_TRANSLATE_NOOP("QObject", "Start sharing your computer screen in this %1!"), Meeting, None},
    {33,
     QT_TRANSLATE_NOOP(
         "QObject",
         "Recording will record your entire screen and %1 sound! (Stop recording video files can be played)"),
     Meeting, None},
    {34, QT_TRANSLATE_NOOP("QObject", "There is no microphone available in your system!"), None, None},
    {35,
     QT_TRANSLATE_NOOP(
         "QObject", "System detects that your computer is a laptop, we recommend that you use the headset."),
     None, None},
    {36,
     QT_TRANSLATE_NOOP("QObject",
                       "If all attendees use phones, you can use our telephone conferencing soft, which is "
                       "more convenient."),
     None, None},
    {37,
     QT_TRANSLATE_NOOP(
         "QObject",
         "System detects that your network is using Wifi, recommend using a wired network which is more "
         "stable and better. [best environment] headphones, plug the network cable, less open Mic."),
     None, None},
    {38,
     QT_TRANSLATE_NOOP("QObject",
                       "Experience meeting doesn't support this,suggest:\n1, please go to customer service "
                       "room.\n2, You can dial the meeting access number to join the meeting.\n3, start a "
                       "conference after cell phone number registration."),
     None, None},
    {39,
     QT_TRANSLATE_NOOP(
         "QObject",
         "For the computer attendees, please use the attendees \"switch to the telephone\" function, so that "
         "you can avoid the computer and mobile phone sound mutual interference and noise."),
     None, None},
    {40, QT_TRANSLATE_NOOP("QObject", "You can click here to set question type!"), None, None},
    {41, QT_TRANSLATE_NOOP("QObject", "Full screen demonstration effect will be better!"), None, None},
    {42, QT_TRANSLATE_NOOP("QObject", "Full screen demonstration effect will be better!"), None, None},
    {43, QT_TRANSLATE_NOOP("QObject", "You can click here to set background music!"), None, None},
    {44,
     QT_TRANSLATE_NOOP("QObject",
                       "Detected that there are many people open mic in your local area network,if your "
                       "distance with others is close, could affect the %1 speech effect, suggest the same "
                       "time open only a microphone or to press F2 to talk mode."),
     Meeting, None},
    {45,
     QT_TRANSLATE_NOOP(
         "QObject",
         "Your bandwidth is not enough to support both voice and video, suggest to close the video!"),
     None, None},
    {46,
     QT_TRANSLATE_NOOP("QObject",
                       "Please wear a headset to avoid echo and interference. [best environment] headphones, "
                       "plug the network cable, less open Mic."),
     None, None},
    {47, QT_TRANSLATE_NOOP("QObject", "You can click here to switch system style!"), None, None},
    {48, QT_TRANSLATE_NOOP("QObject", "The %1 has been locked, someone entered the %2 failed!"), Meeting,
     Meeting},
    {49, QT_TRANSLATE_NOOP("QObject", "There is not enough seats, someone entered the %1 failed!"), Meeting,
     None},
    {50,
     QT_TRANSLATE_NOOP("QObject",
                       "Enterprise has insufficient account balance, someone entered the %1 failed!"),
     Meeting, None},
    {51,
     QT_TRANSLATE_NOOP("QObject", "Enterprise has insufficient account balance, The phone has been hung up!"),
     None, None},
    {52,
     QT_TRANSLATE_NOOP(
         "QObject",
         "You can turn off the \"Play the entrance and exit prompt tone\" in the \"Advanced options\"."),
     None, None},
    {53, QT_TRANSLATE_NOOP("QObject", "You can click here to call the %1 and start the %2!"), Host, Meeting},
    {54, QT_TRANSLATE_NOOP("QObject", "You can add attendees by entering their numbers here!"), None, None},
    {55,
     QT_TRANSLATE_NOOP(
         "QObject",
         "except calling out, you can also call the dial-in number and enter the password to join the %1!"),
     Meeting, None},
    {56,
     QT_TRANSLATE_NOOP("QObject",
                       "You can find the recording download link in the %1 information of web %2 list."),
     Meeting, Meeting},
    {57,
     QT_TRANSLATE_NOOP("QObject",
                       "Your %1 attendance is too many, to avoid affect %2 speech, has closed enter, exit "
                       "prompt tone, if necessary you can also manually opened"),
     Meeting, Meeting},
};

QString word(Word w) {
    switch (w) {
    case Meeting: return qtutil::getLiveRoleName();
    case Demo: return qtutil::getDemoRoleName();
    case Host: return qtutil::getHostRoleName();
    default: return QString();
    }
}

QString tr(const char* text) { return QCoreApplication::translate("QObject", text); }

}  // namespace

QString PopupInfoControl::helpText(HelpInfoTypeDef type) {
    if (type == 10) {
        MeetingEngine* engine = meetingEngine();
        if (engine && engine->isFreeSync())
            return tr(QT_TRANSLATE_NOOP(
                "QObject",
                "Has been changed to \"free sync\", all participants can freely switch the pages!"));
        return tr(QT_TRANSLATE_NOOP("QObject",
                                    "Has been changed to \"sync\", all participants will follow the %1 to "
                                    "see the same page!"))
            .arg(qtutil::getDemoRoleName());
    }
    if (type == 29)
        return QStringLiteral("<html><body>%1 <img src=\"%2\"/> %3</body></html>")
            .arg(tr(QT_TRANSLATE_NOOP("QObject", "Such icons")), QStringLiteral(":/Res/hotspot_r.png"),
                 tr(QT_TRANSLATE_NOOP("QObject", "indicate the remote mouse position.")));
    for (const HelpTextRow& row : kTexts) {
        if (row.type != type)
            continue;
        QString text = tr(row.text);
        if (row.first != None)
            text = text.arg(word(row.first));
        if (row.second != None)
            text = text.arg(word(row.second));
        return text;
    }
    return QString();
}

}  // namespace ui_controls
