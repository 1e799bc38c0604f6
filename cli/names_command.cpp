/*
 * Prints one JSON line for a single font file: its absolute path and two parallel arrays holding
 * the language ID and the text of each entry that Read_TT_Props returns.
 */
#include "cli/commands.h"
#include "cli/json_line.h"
#include "cli/usage.h"
#include "fontfile/tt_props.h"

#include <QFileInfo>

int names_command(const QStringList& args, FILE* out)
{
    if (args.size() != 1)
        return usage_error("names", args.isEmpty() ? QStringLiteral("no FILE given") : QStringLiteral("one FILE only"));
    const TT_Props_Rec names = Read_TT_Props(args[0]);
    QByteArray langs = "[";
    QByteArray texts = "[";
    // Both arrays are built from the same index, so position i of LangID belongs to position i of
    // Text.
    for (size_t i = 0; i < names.Text.size(); ++i) {
        if (i > 0) {
            langs += ',';
            texts += ',';
        }
        langs += QByteArray::number(names.LangID[i]);
        texts += JsonLine::quoted(names.Text[i]);
    }
    JsonLine line;
    line.field("path", QFileInfo(args[0]).absoluteFilePath()).raw("LangID", langs + ']').raw("Text", texts + ']');
    const QByteArray text = line.text() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), out);
    return 0;
}
