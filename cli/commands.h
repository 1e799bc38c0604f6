#pragma once
// The sub-commands of letternest-cli. Each writes its result to `out` and returns the exit code.

#include <QByteArray>
#include <QStringList>

#include <cstdio>

int info_command(const QStringList& files, FILE* out);
// One file as `info` reports it: a record as the folder loaders make it, read by the loading
// workers' routine, as its JSON line. Made on the worker, so the printing thread only writes.
QByteArray info_line(const QString& path);
int names_command(const QStringList& args, FILE* out);
int scan_command(const QStringList& args, FILE* out);
int list_command(const QStringList& args, FILE* out);
// Sets, clears or toggles one tag on every font of the paths, as the star command does on a
// selection; the records as they now stand go to `out`.
int tag_command(const QStringList& args, FILE* out);
int lang_command(const QStringList& args, FILE* out);
int render_command(const QStringList& args, FILE* out);
// A font's text as an Illustrator 3, SVG or EMF document, as the list exports it.
int export_command(const QStringList& args, FILE* out);
