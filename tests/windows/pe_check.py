#!/usr/bin/env python3
"""Static checks of the Windows binaries, run on Linux (the 32-bit build cannot
be run here):

  pe_check.py plugin FILE.8bf NAME RESOURCES.rc
      exports exactly ENTRYPOINT, imports system DLLs only, carries the PiPL
      of the plug-in interface for NAME and every resource of the .rc file
      with the bytes of its source file (a bitmap without its file header, a
      cursor as its group and image resources), and ten factory presets.
  pe_check.py program FILE.exe
      imports system DLLs only.
  pe_check.py installer FILE.exe RESOURCES.rc
      a GUI program that exports nothing, imports system DLLs only and carries
      every resource of the .rc file with the bytes of its source file; its
      payload (type 3000) is the fifteen files of the installer, and each
      plug-in among them is a plug-in of the program's own architecture with
      the PiPL of its product.
"""
import re
import struct
import sys

# DLLs that every Windows installation has; the C runtime is linked in.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll",
    "comdlg32.dll", "comctl32.dll", "ole32.dll", "oleaut32.dll", "shlwapi.dll",
    "msvcrt.dll", "version.dll", "winmm.dll", "msimg32.dll", "uxtheme.dll",
}

RT_NAMES = {"PIPL"}


class PeFile:
    def __init__(self, path, data=None):
        if data is None:
            with open(path, "rb") as f:
                data = f.read()
        self.data = data
        d = self.data
        if d[:2] != b"MZ":
            raise ValueError(f"{path}: not an executable")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE signature")
        self.machine, sections, _, _, _, opt_size, self.characteristics = struct.unpack_from(
            "<HHIIIHH", d, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", d, opt)[0]
        self.is64 = magic == 0x20B
        self.subsystem = struct.unpack_from("<H", d, opt + 68)[0]
        dirs = opt + (112 if self.is64 else 96)
        self.directories = [struct.unpack_from("<II", d, dirs + 8 * i) for i in range(16)]
        self.sections = []
        for i in range(sections):
            s = opt + opt_size + 40 * i
            vsize, vaddr, rawsize, rawptr = struct.unpack_from("<IIII", d, s + 8)
            self.sections.append((vaddr, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for vaddr, size, rawptr in self.sections:
            if vaddr <= rva < vaddr + size:
                return rawptr + rva - vaddr
        raise ValueError(f"address {rva:#x} outside every section")

    def cstring(self, rva):
        o = self.offset(rva)
        return self.data[o:self.data.index(b"\0", o)].decode("latin-1")

    def exports(self):
        rva, size = self.directories[0]
        if not rva:
            return []
        o = self.offset(rva)
        names, name_table = struct.unpack_from("<I", self.data, o + 24)[0], \
            struct.unpack_from("<I", self.data, o + 32)[0]
        nt = self.offset(name_table)
        return [self.cstring(struct.unpack_from("<I", self.data, nt + 4 * i)[0]) for i in range(names)]

    def imports(self):
        rva, _ = self.directories[1]
        result = []
        if not rva:
            return result
        o = self.offset(rva)
        while True:
            entry = struct.unpack_from("<IIIII", self.data, o)
            if not any(entry):
                return result
            result.append(self.cstring(entry[3]))
            o += 20

    def resources(self):
        """{(type, name): bytes}; type and name are ints or upper-case strings."""
        rva, _ = self.directories[2]
        if not rva:
            return {}
        base = self.offset(rva)
        d = self.data

        def label(value):
            if value & 0x80000000:
                o = base + (value & 0x7FFFFFFF)
                n = struct.unpack_from("<H", d, o)[0]
                return d[o + 2:o + 2 + 2 * n].decode("utf-16-le")
            return value

        def entries(o):
            named, ids = struct.unpack_from("<HH", d, o + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", d, o + 16 + 8 * i)

        found = {}
        for type_id, type_off in entries(base):
            for name_id, name_off in entries(base + (type_off & 0x7FFFFFFF)):
                for _, leaf in entries(base + (name_off & 0x7FFFFFFF)):
                    data_rva, size = struct.unpack_from("<II", d, base + leaf)
                    o = self.offset(data_rva)
                    found[(label(type_id), label(name_id))] = d[o:o + size]
        return found


def expected_pipl(name):
    """The PiPL resource of a filter plug-in, built from the interface's
    description: version 1, kind version 0, eight properties of vendor code,
    key, id 0, length and data padded to four bytes (the length counts the
    padding)."""
    def code(text):
        return text.encode("ascii")[::-1]

    def prop(key, data):
        data = data + b"\0" * (-len(data) % 4)
        return code("8BIM") + code(key) + struct.pack("<II", 0, len(data)) + data

    def pascal(text):
        return bytes([len(text)]) + text.encode("ascii")

    cases = bytes([1, 1, 0x07, 0, 1, 1, 0x0F, 0, 1, 1, 0x0F, 0, 1, 1, 0x07, 0,
                   1, 1, 0x0F, 0, 1, 1, 0x07, 0, 1, 1, 0x0F, 0])
    return (struct.pack("<HII", 1, 0, 8)
            + prop("kind", code("8BFM"))
            + prop("name", pascal(name))
            + prop("catg", pascal("Corvane"))
            + prop("vers", struct.pack("<I", 0x00010001))
            + prop("wx86", b"ENTRYPOINT\0\0")
            + prop("mode", bytes([0x10, 0, 0, 0]))
            + prop("enbl", b"in (PSHOP_ImageMode,RGBMode)".ljust(32, b"\0"))
            + prop("fici", cases))


def rc_resources(rc_path):
    """[(type, name, file)] from a resource script written by corvane-rescomp."""
    out = []
    token = r'("[^"]*"|\S+)'
    for line in open(rc_path, encoding="utf-8"):
        m = re.match(rf"\s*{token}\s+{token}\s+\"([^\"]+)\"\s*$", line)
        if not m:
            continue

        def value(t):
            t = t.strip('"')
            return int(t) if t.isdigit() else t.upper()
        out.append((value(m.group(2)), value(m.group(1)), m.group(3)))
    return out


def stored_form(res, rtype, rname, wanted):
    """(resource bytes, expected bytes) of an .rc line, as Windows stores it."""
    if rtype == "BITMAP":
        return res.get((2, rname)), wanted[14:]
    if rtype == "CURSOR":
        # A .cur file becomes a group resource (type 12) naming one image
        # resource (type 1) that holds the hot spot and the image.
        group = res.get((12, rname))
        if group is None or len(group) < 20:
            return None, wanted
        image_id = struct.unpack_from("<H", group, 18)[0]
        hot_x, hot_y, size, offset = struct.unpack_from("<HHII", wanted, 10)
        return res.get((1, image_id)), struct.pack("<HH", hot_x, hot_y) + wanted[offset:offset + size]
    return res.get((rtype, rname)), wanted


def check_imports(pe, problems):
    foreign = [dll for dll in pe.imports() if dll.lower() not in SYSTEM_DLLS]
    if foreign:
        problems.append(f"imports non-system DLLs: {', '.join(foreign)}")


def check_listed_resources(res, rc, problems):
    """Every resource of the .rc file is there with the bytes of its file (a
    bitmap without its file header, a cursor as its group and image)."""
    listed = rc_resources(rc)
    if not listed:
        problems.append(f"no resources found in {rc}")
    for rtype, rname, file in listed:
        with open(file, "rb") as f:
            got, wanted = stored_form(res, rtype, rname, f.read())
        if got is None:
            problems.append(f"resource {rtype}/{rname} missing")
        elif got != wanted:
            problems.append(f"resource {rtype}/{rname} differs from {file}")


# The installer's payload: resource name -> the PiPL name of a plug-in, or
# None for the other files.
INSTALLER_PAYLOAD = {
    "ADDITIONAL_PPRESETS.TXT": None,
    "AQUALUME.8BF": "Aqualume",
    "BROOKSHINE.8BF": "Brookshine",
    "CORVANE__PLUGINS.HTM": None,
    "CRESTMARK__DEMO.8BF": "Crestmark",
    "FENDREL3:D.8BF": "Fendrel 3D",
    "GRIDANNE__COMPOSER.8BF": "Gridanne Composer",
    "GRIDANNE__X__PDEMO.8BF": "Gridanne XP demo",
    "GRIDANNE__X__PPRESETS_MISC.REG": None,
    "GRIDANNE__X__PPRESETS_SURREAL.REG": None,
    "LOOMWRIGHT.8BF": "Loomwright",
    "PURLO2000:DEFORMATIONS.REG": None,
    "PURLO2000:DEMO.8BF": "Purlo 2000 demo",
    "PURLO2000:PATTERNS.REG": None,
    "PURLO3:D.8BF": "Purlo 3d",
}
RT_DOCUMENT = 3000
SUBSYSTEM_GUI = 2


def check_installer(path, rc, problems):
    pe = PeFile(path)
    check_imports(pe, problems)
    if pe.exports():
        problems.append(f"exports {pe.exports()}, expected nothing")
    if pe.subsystem != SUBSYSTEM_GUI:
        problems.append(f"subsystem {pe.subsystem}, expected the Windows GUI ({SUBSYSTEM_GUI})")
    res = pe.resources()
    check_listed_resources(res, rc, problems)
    payload = {name: data for (rtype, name), data in res.items() if rtype == RT_DOCUMENT}
    if sorted(payload) != sorted(INSTALLER_PAYLOAD):
        problems.append(f"payload {sorted(payload)}, expected {sorted(INSTALLER_PAYLOAD)}")
    for name, pipl_name in INSTALLER_PAYLOAD.items():
        data = payload.get(name)
        if data is None or pipl_name is None:
            continue
        plugin = PeFile(name, data)
        if (plugin.machine, plugin.is64) != (pe.machine, pe.is64):
            problems.append(f"{name} is built for machine {plugin.machine:#x}, the installer for {pe.machine:#x}")
        check_imports(plugin, problems)
        if plugin.exports() != ["ENTRYPOINT"]:
            problems.append(f"{name} exports {plugin.exports()}, expected exactly ['ENTRYPOINT']")
        if plugin.resources().get(("PIPL", 16000)) != expected_pipl(pipl_name):
            problems.append(f"{name} does not carry the PiPL of {pipl_name}")
    print(f"installer: {'64' if pe.is64 else '32'}-bit, subsystem {pe.subsystem}, imports {pe.imports()}, "
          f"{len(res)} resources, payload {len(payload)} files")


def main(argv):
    problems = []
    if len(argv) == 3 and argv[1] == "program":
        pe = PeFile(argv[2])
        check_imports(pe, problems)
    elif len(argv) == 5 and argv[1] == "plugin":
        path, name, rc = argv[2:]
        pe = PeFile(path)
        check_imports(pe, problems)
        if pe.exports() != ["ENTRYPOINT"]:
            problems.append(f"exports {pe.exports()}, expected exactly ['ENTRYPOINT']")
        res = pe.resources()
        pipl = res.get(("PIPL", 16000))
        if pipl is None:
            problems.append("no PiPL resource 16000")
        elif pipl != expected_pipl(name):
            problems.append("PiPL differs:\n  got      " + pipl.hex() +
                            "\n  expected " + expected_pipl(name).hex())
        check_listed_resources(res, rc, problems)
        # Windows lists them in the order of the resource directory, and the
        # preset list shows them in that order: ascending by name.
        listed_presets = [n for (t, n) in res if t == 2000]
        presets = sorted(listed_presets)
        if listed_presets != presets:
            problems.append(f"factory presets not in ascending name order: {listed_presets}")
        if name != "Passthrough" and len(presets) != 10:
            problems.append(f"{len(presets)} factory presets, expected 10: {presets}")
        print(f"{name}: {'64' if pe.is64 else '32'}-bit, exports {pe.exports()}, "
              f"imports {pe.imports()}, {len(res)} resources, presets {presets}")
    elif len(argv) == 4 and argv[1] == "installer":
        check_installer(argv[2], argv[3], problems)
    else:
        print(__doc__)
        return 2
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
