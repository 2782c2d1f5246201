// Screens of the real game that the picture tests draw: each a `tapline sim` script that ends
// with "shot SHOT", and the runner's options for it.
#pragma once

#include <string>

struct Screen {
    const char* name;
    const char* args;
    const char* script;   // ends with "shot SHOT"
};

inline const Screen kScreens[] = {
    {"GroupList", "--ads off",
     "until objects.GROUPLEVEL.activeInHierarchy == true max 2000\nuntil LOADSTARTGAME.instance == false max 4000\nwait 60\nshot SHOT\n"},
    {"SongList", "--ads off",
     "until objects.GROUPLEVEL.activeInHierarchy == true max 2000\nuntil LOADSTARTGAME.instance == false max 4000\nclick ContentGroupLevel/1\nuntil GROUPMENU.isOnGroup == false max 900\n"
     "wait 30\nshot SHOT\n"},
    {"RunInProgress", "--ads off --play 1:1", "autoplay on\ntap\nwait 240\nshot SHOT\n"},
    {"Results", "--ads off --play 1:1",
     "autoplay on\ntap\nuntil GameManager.isWin == true max 20000\nautoplay off\nwait 420\nshot SHOT\n"},
};

inline std::string replaceShot(std::string script, const std::string& file) {
    return script.replace(script.find("SHOT"), 4, file);
}
