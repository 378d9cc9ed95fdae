#!/usr/bin/env python3
"""Lists the texts of each language in res/lang/texts/ that are still the English ones.

A text counts as untranslated when it equals the English text of the same name and the
English text is not empty. Texts that are rightly the same (product names, "OK", words
a language has borrowed) are named in untranslated_exceptions.txt beside this script,
as `Language name` (or `* name` for every language). Exit 1, with one line per text,
when any other is found; also when an exception no longer matches anything, so the
list does not outlive its reason.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = os.path.join(HERE, "..", "..", "res", "lang", "texts")


def texts(path):
    values, inside = {}, False
    with open(path, encoding="utf-8") as file:
        for line in file.read().split("\n"):
            if line.startswith("["):
                inside = line.strip() == "[texts]"
            elif inside and "=" in line and not line.startswith(";"):
                key, value = line.split("=", 1)
                values[key.strip()] = value.strip()
    return values


def exceptions():
    allowed = set()
    with open(os.path.join(HERE, "untranslated_exceptions.txt"), encoding="utf-8") as file:
        for line in file:
            line = line.split("#", 1)[0].strip()
            if line:
                language, name = line.split()
                allowed.add((language, name))
    return allowed


def main():
    english = texts(os.path.join(TEXTS, "English.ini"))
    allowed = exceptions()
    used, found = set(), []
    for file in sorted(os.listdir(TEXTS)):
        language = file[:-4]
        if not file.endswith(".ini") or language in ("English", "language", "sections"):
            continue
        for name, value in texts(os.path.join(TEXTS, file)).items():
            if not english.get(name) or value != english[name]:
                continue
            for key in ((language, name), ("*", name)):
                if key in allowed:
                    used.add(key)
                    break
            else:
                found.append("%s: %s=%s is the English text" % (file, name, value))
    found += ["untranslated_exceptions.txt: %s %s matches no text" % key for key in sorted(allowed - used)]
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
