#!/usr/bin/env python3
"""Writes the language text files and the help topic sources from the texts in res/lang/texts/.

The files it writes (res/lang/*.ini as UTF-16LE with a byte-order mark, res/help/<folder>/*)
are the ones the build uses and are kept in the repository; run this after changing a text so
that labels and the help pages that quote them stay alike:

    python3 res/lang/generate-texts.py

With --check it writes nothing and fails when a file differs from what it would write.
res/lang/texts/README.md describes the data files.
"""
import html
import os
import re
import sys

LANG_DIR = os.path.dirname(os.path.abspath(__file__))
TEXTS_DIR = os.path.join(LANG_DIR, "texts")
HELP_DIR = os.path.join(os.path.dirname(LANG_DIR), "help")

HELP_TOPICS = [  # file, key of its title in the [help] section
    ("Introduction.htm", "introduction_topic"),
    ("Settings.htm", "settings_topic"),
    ("About.htm", "about_topic"),
]


class DataError(Exception):
    pass


def read_sections(path):
    """The sections of a data file in order, as (name, lines). Lines starting with ';' are
    comments except inside a help topic, whose lines are taken as they stand."""
    sections = []
    with open(path, encoding="utf-8") as file:
        for line in file.read().replace("\r\n", "\n").split("\n"):
            header = re.fullmatch(r"\[(.+)\]", line)
            if header:
                sections.append((header.group(1), []))
            elif sections and sections[-1][0].endswith(".htm"):
                sections[-1][1].append(line)
            elif line.strip() and not line.startswith(";"):
                if not sections:
                    raise DataError("%s: text before the first section: %s" % (path, line))
                sections[-1][1].append(line)
    return sections


def key_values(path, section, lines):
    """The key=value lines of one section as an ordered dict."""
    values = {}
    for line in lines:
        if "=" not in line:
            raise DataError("%s [%s]: not a key=value line: %s" % (path, section, line))
        key, value = line.split("=", 1)
        key = key.strip()
        if key in values:
            raise DataError("%s [%s]: %s given twice" % (path, section, key))
        values[key] = value.strip()
    return values


def topic_body(lines):
    while lines and not lines[-1].strip():
        lines = lines[:-1]
    return "\n".join(lines)


def read_language(name, layout):
    """One language's texts, help settings and help topics from texts/<name>.ini."""
    path = os.path.join(TEXTS_DIR, name + ".ini")
    sections = dict(read_sections(path))
    texts = key_values(path, "texts", sections.get("texts", []))
    used = {text for keys in layout.values() for text in keys.values()}
    missing = [text for text in sorted(used) if text not in texts]
    unused = [text for text in texts if text not in used]
    if missing or unused:
        raise DataError("%s: texts missing: %s; texts no section uses: %s"
                        % (path, ", ".join(missing) or "none", ", ".join(unused) or "none"))
    help_settings = key_values(path, "help", sections["help"]) if "help" in sections else None
    topics = {file: topic_body(sections[file]) for file, _ in HELP_TOPICS if file in sections}
    if help_settings is not None and len(topics) != len(HELP_TOPICS):
        raise DataError("%s: a language with [help] needs the topics %s"
                        % (path, ", ".join("[%s]" % file for file, _ in HELP_TOPICS)))
    return texts, help_settings, topics


# Every output file's path and bytes, written or compared at the end.
outputs = {}


def output_utf16(path, text):
    outputs[path] = b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le")


def output_text(path, text, encoding):
    outputs[path] = text.replace("\n", "\r\n").encode(encoding)


def language_text_file(layout, texts):
    lines = []
    for section, keys in layout.items():
        lines.append("[%s]" % section)
        lines += ["%s=%s" % (key, texts[text]) for key, text in keys.items()]
        lines.append("")
    return "\n".join(lines)


def language_list_file(sections):
    lines = []
    for name, section_lines in sections:
        lines.append("[%s]" % name)
        lines += section_lines
        lines.append("")
    return "\n".join(lines)


HTML_PAGE = """<!DOCTYPE html>
<html lang="{lang}"{direction}>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>{title}</title>
<style>
body {{ font-family: Segoe UI, Tahoma, Arial, sans-serif; font-size: 10pt; margin: 12px; }}
h1 {{ font-size: 14pt; }}
h2 {{ font-size: 11pt; margin-top: 14px; }}
p.nav {{ font-size: 9pt; border-bottom: 1px solid #999; padding-bottom: 4px; }}
</style>
</head>
<body>
<p class="nav">{help}: {nav}</p>
<h1>{title}</h1>
{body}
</body>
</html>
"""

HELP_PROJECT = """[OPTIONS]
Compatibility=1.1 or later
Compiled file={chm}
Contents file={base}.hhc
Default topic=Introduction.htm
Display compile progress=No
Language={language}
Title={title}

[FILES]
Introduction.htm
Settings.htm
About.htm
"""

HELP_CONTENTS = """<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">
<HTML>
<HEAD></HEAD>
<BODY>
<UL>
%s
</UL>
</BODY>
</HTML>
"""


def ascii_references(text):
    return "".join(c if ord(c) < 128 else "&#%d;" % ord(c) for c in text)


def output_help(texts, settings, topics):
    """The three topics, the project and the contents file of one language's help."""
    folder = os.path.join(HELP_DIR, settings["folder"])
    # The topics quote the controls' texts and name each other's titles.
    terms = {key: html.escape(value, quote=False) for key, value in texts.items()}
    terms.update({key: settings[key] for _, key in HELP_TOPICS})
    titles = [(file, settings[key]) for file, key in HELP_TOPICS]
    nav = " | ".join('<a href="%s">%s</a>' % (file, title) for file, title in titles)
    direction = ' dir="%s"' % settings["direction"] if "direction" in settings else ""
    for file, title in titles:
        page = HTML_PAGE.format(lang=settings["html_language"], direction=direction, title=title,
                                help=settings["title"], nav=nav, body=topics[file].format(**terms))
        output_text(os.path.join(folder, file), page, "utf-8")
    chm = settings["help_file"]
    base = chm[:-len(".chm")]
    # The help compiler reads the project file in the ANSI code page of its language.
    project = HELP_PROJECT.format(chm=chm, base=base, language=settings["project_language"],
                                  title=settings["title"])
    output_text(os.path.join(folder, base + ".hhp"), project, settings["project_code_page"])
    items = "\n".join('<LI><OBJECT type="text/sitemap"><param name="Name" value="%s">'
                      '<param name="Local" value="%s"></OBJECT>' % (ascii_references(title), file)
                      for file, title in titles)
    output_text(os.path.join(folder, base + ".hhc"), HELP_CONTENTS % items, "ascii")


def differs(path, content):
    try:
        with open(path, "rb") as file:
            return file.read() != content
    except FileNotFoundError:
        return True


def main(check):
    layout_path = os.path.join(TEXTS_DIR, "sections.ini")
    layout = {section: key_values(layout_path, section, lines)
              for section, lines in read_sections(layout_path)}
    list_sections = read_sections(os.path.join(TEXTS_DIR, "language.ini"))
    output_utf16(os.path.join(LANG_DIR, "language.ini"), language_list_file(list_sections))
    for _, lines in list_sections:
        for line in lines:
            text_file = re.fullmatch(r"INIFILE=\.\\(\w+)\.ini", line)
            if not text_file:
                continue
            name = text_file.group(1)
            texts, help_settings, topics = read_language(name, layout)
            output_utf16(os.path.join(LANG_DIR, name + ".ini"), language_text_file(layout, texts))
            if help_settings:
                output_help(texts, help_settings, topics)
    stale = [path for path, content in outputs.items() if differs(path, content)]
    if check:
        for path in stale:
            print("generate-texts: %s is not what the texts give" % os.path.relpath(path), file=sys.stderr)
        return 1 if stale else 0
    for path in stale:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(outputs[path])
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main("--check" in sys.argv[1:]))
    except (DataError, KeyError, OSError) as error:
        sys.exit("generate-texts: %s" % error)
