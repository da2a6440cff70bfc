#pragma once

namespace locker {

class MainWin;

// Each binds the handlers of one group of the Protect tab's controls;
// bindProtectTab calls them all when a main window is built.
void bindListRemoval(MainWin& win);  // the lists' mouse events, headers and Remove buttons
void bindLockAll(MainWin& win);      // "Lock all applications"
void bindAddByLaunch(MainWin& win);  // "Lock/Ignore by launch:", its pop-up and the Add buttons
void bindBrowse(MainWin& win);       // "Browse"
void bindFinder(MainWin& win);       // "List", the application finder

}  // namespace locker
