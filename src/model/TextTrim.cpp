/*
 * Strips blanks in place, testing only for u' '. Each function turns an all-blank text into an
 * empty one.
 */
#include "model/TextTrim.h"

void TRIM_RIGHT(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
}

void TRIM_LEFT(QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == u' ')
        ++begin;
    text.remove(0, begin);
}

void REMOVE_SPACES(QString& text)
{
    text.remove(u' ');
}
