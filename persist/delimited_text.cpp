/*
 * Splits one line into words and joins a list of items back into one tab-delimited line, with '"'
 * quoting in both directions so that a joined list splits back into the same items.
 */
#include "persist/delimited_text.h"

#include <algorithm>

QStringList split_delimited_words(const QString& text)
{
    QStringList words;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skip_blanks = [&] {
        while (i < n && text[i].unicode() <= 0x20)
            ++i;
    };
    skip_blanks();
    while (i < n) {
        QString word;
        // For the input "a""b" c the words are a"b and c. A quote that is never closed makes the
        // rest of the line one word.
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        word += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                word += text[i++];
            }
            // The closing quote ends the word; what follows it starts the next one.
        } else {
            // An unquoted word runs to the next blank. A quote inside it is kept as a plain
            // character, because only a quote at the start of a word opens quoting.
            while (i < n && text[i].unicode() > 0x20)
                word += text[i++];
        }
        words.push_back(word);
        skip_blanks();
    }
    return words;
}

QString delimited_text(const QStringList& items)
{
    QStringList out;
    for (const QString& item : items) {
        // An empty item is written as "" so that splitting gives back an empty word instead of
        // nothing.
        const bool quoted = item.isEmpty()
            || std::any_of(item.begin(), item.end(), [](QChar c) { return c.unicode() <= 0x20 || c == u'"'; });
        out.append(quoted ? u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"' : item);
    }
    return out.join(u'\t');
}
