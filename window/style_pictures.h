#pragma once

class QStyle;

// Reads the pictures `style` draws the window's first frame with, where Qt would otherwise
// offer them to every image-format plugin first. Call before the window is shown.
void preloadStylePictures(const QStyle* style);
