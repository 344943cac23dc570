#!/usr/bin/env python3
"""Prints docs/FILES.md: one line per source file, taken from its opening comment."""
import pathlib, re, subprocess

root = pathlib.Path(__file__).resolve().parent.parent
files = subprocess.run(["git", "ls-files", "src", "tests", "tools", "bench", "fuzz", "scripts", "data", "docs"],
                       cwd=root, capture_output=True, text=True).stdout.split()

def summary(path):
    lines = (root / path).read_text(errors="replace").splitlines()
    out = []
    for line in lines:
        s = line.strip()
        if s.startswith("#!") or s.startswith("#pragma") or (not s and not out):
            continue
        m = re.match(r'^(//|#)\s?(.*)$', s)
        if m and not s.startswith("#include") and not s.startswith("#define"):
            text = m.group(2).strip()
            if not text:
                if out: break
                continue
            out.append(text)
        elif s.startswith('"""'):
            out.append(s.strip('"'))
            break
        else:
            break
    return " ".join(out)

print("# Map of the source files\n")
print("One line per file, from the file's own opening comment (`tools/files_map.py > docs/FILES.md`).\n")
current = None
# By folder, then name, so each folder's heading comes once.
for f in sorted(files, key=lambda f: (str(pathlib.Path(f).parent), pathlib.Path(f).name)):
    if f == "docs/FILES.md":
        continue
    folder = str(pathlib.Path(f).parent)
    if folder != current:
        current = folder
        print(f"\n## {folder}/\n")
    text = summary(f) if f.endswith((".h", ".cpp", ".sh", ".py", ".txt")) else ""
    print(f"- `{pathlib.Path(f).name}`" + (f": {text}" if text else ""))
