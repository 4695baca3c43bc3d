// Ini files ("private profiles") with the Windows semantics, UTF-8 text.
//
// Section and key names match without regard to ASCII case; blanks around names and values are
// dropped, and so is one pair of surrounding quotes ("…" or '…') of a value read. A missing file,
// section or key gives the default; of duplicate sections or keys the first one counts. Lines
// before the first section and lines starting with ';' are not read. A leading UTF-8 byte-order
// mark is skipped. Lines end in \n or \r\n.
//
// Writes keep every line they do not change (comments, order, blank lines, the spelling of names
// already in the file, the byte-order mark and the line-end style), put new keys at the end of
// their section and create the file and the section when missing. A write is atomic: the file is
// re-read under a lock shared by every thread and process, written to a temporary file in the same
// folder and renamed over the old one, so a reader sees the old file or the new one, never a part.
// A write that cannot be done returns FALSE and sets the last error. Text that would not read back
// as written (a line break in a name or value, a key holding '=' or starting with ';', a section
// line in WritePrivateProfileSection) is refused with ERROR_INVALID_PARAMETER.
//
// Every function may be called from any thread.
#pragma once

#include <string>
#include <vector>

#include "win/WinDef.h"

// app == nullptr: the section names; key == nullptr: the key names of the section. Names are
// each '\0'-terminated and the list ends with one more '\0'. Returns the count copied without the
// last '\0'; a result that does not fit is cut to size - 1 (a value) or size - 2 (a list, still
// ending in two '\0'). def == nullptr means "" (trailing blanks of def are dropped).
VTWIN_API DWORD GetPrivateProfileString(const char* app, const char* key, const char* def, char* buf,
                                        DWORD size, const char* file);
// The value, or def; never cut.
VTWIN_API std::string GetPrivateProfileString(const std::string& app, const std::string& key,
                                              const std::string& def, const std::string& file);
// A missing or empty value gives def. Otherwise leading blanks, an optional sign, then decimal
// digits or "0x" and hex digits, up to the first other character; no digit at all gives 0.
VTWIN_API UINT GetPrivateProfileInt(const char* app, const char* key, int def, const char* file);
// The section's lines ("key=value", or the bare line when it has no '='), blank and comment lines
// left out, as a '\0'-separated list like the name lists.
VTWIN_API DWORD GetPrivateProfileSection(const char* app, char* buf, DWORD size, const char* file);
VTWIN_API DWORD GetPrivateProfileSectionNames(char* buf, DWORD size, const char* file);

// key == nullptr deletes the section (every section of that name); value == nullptr deletes the
// key. Deleting what is not there succeeds without creating the file.
VTWIN_API BOOL WritePrivateProfileString(const char* app, const char* key, const char* value,
                                         const char* file);
// Replaces the lines of the section by lines ("k=v\0k2=v2\0\0"), creating it when missing;
// lines == nullptr deletes the section.
VTWIN_API BOOL WritePrivateProfileSection(const char* app, const char* lines, const char* file);

VTWIN_API std::vector<std::string> GetPrivateProfileSectionLines(const std::string& app,
                                                                 const std::string& file);
VTWIN_API std::vector<std::string> GetPrivateProfileSectionNameList(const std::string& file);
VTWIN_API std::vector<std::string> GetPrivateProfileKeyNames(const std::string& app, const std::string& file);
