// One face (emoticon) of the face list.
#pragma once

#include <string>

struct CFaceInfo {
    int id = -1;
    int index = -1;       // position in the list, from 0
    std::string name;     // written in text between "[" and "]"
    std::string file;     // program folder + "Face/" + file
    std::string pngFile;  // program folder + "FacePng/" + file with ".gif" made ".png"
};
