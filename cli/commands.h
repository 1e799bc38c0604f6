#pragma once
// The sub-commands of letternest-cli. Each writes its result to `out` and returns the exit code.

#include <QStringList>

#include <cstdio>

int info_command(const QStringList& files, FILE* out);
int names_command(const QStringList& args, FILE* out);
