// What pasted or dropped data becomes in the chat input: the client's own block, the picture
// control's codes, files to send, a picture to insert, or text. The window reads the clipboard or
// the drop into stPastedData; the decision needs no window.
#pragma once

#include <string>
#include <vector>

struct stPastedData {
    bool ownBlock = false;          // "nimbrel.oleimage"
    bool pictureCodes = false;      // the picture control's text with slash codes
    std::vector<std::string> urls;  // the addresses of a URI list, as given
    bool image = false;             // picture data
    bool hasText = false;
    std::string text;  // UTF-8
};

enum class PasteKind {
    OwnBlock,      // read the client's block
    PictureCodes,  // the picture control takes it
    Files,         // send the files to the conversation
    Picture,       // store the picture data and insert it as a picture
    Text,          // the edit inserts the text itself
    Nothing,       // refused (only folders, or nothing usable)
};

struct stPasteDecision {
    PasteKind kind = PasteKind::Nothing;
    std::vector<std::string> files;  // local paths of regular files, for Files
};

// The local path of a "file:" address ("file:///p", "file://localhost/p"), percent escapes
// decoded; "" for another address or a damaged escape.
std::string LocalPathOfFileUri(const std::string& uri);

// The regular files among local paths, in order (folders and missing files left out).
std::vector<std::string> RegularFilesOf(const std::vector<std::string>& paths);

// Files win over picture data and text, so a copied file is sent, not pasted as its address; a
// text that is only "file:" addresses counts as such a list. Picture data counts only without a
// text beside it (a program that copies text may offer a picture of it too). Folders and missing files are
// left out; when a URI list offered nothing but them, nothing is pasted (such a text stays text).
stPasteDecision DecidePaste(const stPastedData& data);
