#pragma once
// The fonts installed on the machine, as fontconfig knows them. We keep a configuration of our
// own rather than changing the process-wide one.

#include "platform/logfont.h"

#include <QString>
#include <QStringList>

#include <optional>

struct InstalledFace {
    QString path;
    int index = 0;
};

// The installed face fontconfig picks for a description's face name, weight and italic flag.
std::optional<InstalledFace> match_installed_face(const LOGFONTW& lf);

// Every installed family once (duplicates in any case dropped), sorted without regard to case.
QStringList installed_family_names();

// "Default", then the installed families.
QStringList installed_face_names();

// One entry per installed font: its family and style joined by a space.
QStringList installed_font_entries();

// Builds the configuration again, so fonts installed or removed since become visible.
void reload_installed_fonts();
