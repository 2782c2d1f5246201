// The scene settings of the boot loader: whether "PlayGame" starts in authoring mode, and on
// which level. The scene builder copies them into LOADSTARTGAME's isCreateLine, idGroupLevel and
// idSongCreate; `tapline author` and `tapline sim --author` set them before the scene is built.
#pragma once

struct BootSettings {
    static inline bool isCreateLine = false;
    /// Group to author, 1 to 5.
    static inline int idGroupLevel = 1;
    /// Position of the level to author in its group's list, from 0.
    static inline int idSongCreate = 0;
};
