#pragma once

// What screen readers meet in the lesson window beyond Qt's own accessibility: the window is a
// frame named by its title, and each group box lists its title (as a label where it is drawn)
// and then only the cells that can be shown. Installs once; later calls do nothing.
void installLessonAccessibility();
