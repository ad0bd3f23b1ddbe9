#!/usr/bin/env python3
"""Cuts small seed inputs for the fuzz targets from installed guide packages.

    make_seeds.py OUT_DIR INSTALLED_DIR...

Each INSTALLED_DIR is a data folder that tarvolen-fuzz-install filled from a built
package (the sample island, Monaco). For every target a few seeds are written to
OUT_DIR/TARGET/: the real files, or when they are large the same format cut down to
a few records with the counts and offsets rewritten, so the seeds stay small while
every structure of the format is in them; `scripts/fuzz.sh --merge TARGET
OUT_DIR/TARGET` merges them into fuzz/corpus/ with libFuzzer's -merge=1. The seeds of
the archive target are the packages' smallest "*.7z" files as they are; those of the
targets that read no package file (settings, scripts, GPX, server answers) are the
repository's own examples (README, tests, scripts/run-settings.sh); the offline view
queue's and the tile-cache log's are written here. The pictures' seeds are a tile, an
icon, a menu picture and a photo of each package, and the photo as a JPEG claiming
16384 x 16384.
"""
import os
import struct
import sys
import xml.etree.ElementTree as ET

KEEP = 6  # records kept of a large file


def i32(b, o):
    return struct.unpack_from('<i', b, o)[0]


def u16(b, o):
    return struct.unpack_from('<H', b, o)[0]


def p32(v):
    return struct.pack('<i', v)


def str7(b, o):
    n, shift = 0, 0
    while True:
        c = b[o]
        o += 1
        n |= (c & 0x7F) << shift
        shift += 7
        if not c & 0x80:
            break
    return b[o:o + n], o + n


def mk7(s):
    out = bytearray()
    n = len(s)
    while True:
        c = n & 0x7F
        n >>= 7
        out.append(c | (0x80 if n else 0))
        if not n:
            break
    return bytes(out) + s


def pieces(*parts):
    return b''.join(p32(len(p)) + p for p in parts)


def cut_markers(b):
    """markers_common.bin: the first KEEP records, their new-point entries and guides."""
    n = i32(b, 0)
    o = 4
    recs, uids = [], []
    for _ in range(n):
        s = o
        uid = i32(b, o)
        o += 5
        k = b[o]
        o += 1
        if k > 0:
            o += k - 1
        o += 9
        com = b[o]
        o += 1
        if com:
            o += 7
        o += 9
        o += 1 + b[o]
        if len(recs) < KEEP:
            recs.append(b[s:o])
            uids.append(uid)
    out = p32(len(recs)) + b''.join(recs)
    if o < len(b):
        c = i32(b, o)
        latest = [i32(b, o + 4 + 4 * j) for j in range(c)]
        o += 4 + 4 * c
        keep = [u for u in latest if u in uids][:3] or latest[:1]
        out += p32(len(keep)) + b''.join(p32(u) for u in keep)
        blocks = 0
        while o < len(b) and blocks < 3:
            uid, m = i32(b, o), i32(b, o + 4)
            o += 8
            texts = []
            for _ in range(m):
                t, o = str7(b, o)
                texts.append(mk7(t[:24]))
            if uid in uids:
                out += p32(uid) + p32(len(texts)) + b''.join(texts)
                blocks += 1
    return out


def cut_names(b):
    n = i32(b, 0)
    o, out = 4, []
    for _ in range(min(n, KEEP)):
        uid = i32(b, o)
        t, o = str7(b, o + 4)
        out.append(p32(uid) + mk7(t[:24]))
    return p32(len(out)) + b''.join(out)


def cut_scommon(b):
    """markers_Scommon.bin: the first KEEP records, each its text part (cut to 160
    bytes) and the block after it (path points and linked points)."""
    n = i32(b, 0)
    index = [struct.unpack_from('<iii', b, 4 + 12 * j) for j in range(n)][:KEEP]
    start = 4 + 12 * len(index)
    out, blob = [], b''
    for uid, a, z in index:
        text = b[a:z][:160]
        k = i32(b, z) if z + 4 <= len(b) else 0
        end = z + 4 + 8 * k
        if k > 0:
            q = u16(b, end)
            end += 2 + 4 * q
        block = b[z:end]
        out.append(struct.pack('<iii', uid, start + len(blob), start + len(blob) + len(text)))
        blob += text + block
    return p32(len(out)) + b''.join(out) + blob


def cut_sd(b):
    n = i32(b, 0)
    counts = [i32(b, 4 + 4 * j) for j in range(3)]
    lists_at = i32(b, 16)
    index = [struct.unpack_from('<ii', b, 20 + 8 * j) for j in range(n)][:KEEP]
    o = lists_at
    lists = []
    for c in counts:
        names = []
        for _ in range(c):
            t, o = str7(b, o)
            names.append(t)
        lists.append(names[:3])
    index_end = 20 + 8 * len(index)
    blob, rows = b'', []
    for uid, p in index:
        rows.append(struct.pack('<ii', uid, index_end + len(blob)))
        blob += b[p:p + 30]
    head = p32(len(index)) + b''.join(p32(len(l)) for l in lists) + p32(index_end + len(blob))
    return head + b''.join(rows) + blob + b''.join(mk7(t) for l in lists for t in l)


def cut_photos(b):
    n = i32(b, 0)
    o, out = 4, []
    for _ in range(n):
        s = o
        num = b[o + 5]
        o += 6 + (8 * num if num else 8)
        if len(out) < KEEP:
            out.append(b[s:o])
    return p32(len(out)) + b''.join(out)


def photo_entries(b):
    """photos_basic.idx: (id, pack file number, [(size, offset)]) per point."""
    n = i32(b, 0)
    o, out = 4, []
    for _ in range(n):
        uid, filenum, num = i32(b, o), b[o + 4], b[o + 5]
        o += 6
        pairs = []
        for _ in range(num):
            pairs.append((i32(b, o), i32(b, o + 4)))
            o += 8
        if not num:
            o += 8
        out.append((uid, filenum, pairs))
    return out


def cut_pack(idx, pack, first_pack=18):
    """The point of the first pack with the fewest photo bytes: an index of that one
    point, and a pack of only its photos (offsets rewritten), its first photo."""
    entries = [e for e in photo_entries(idx) if e[1] == first_pack and e[2]]
    uid, filenum, pairs = min(entries, key=lambda e: (sum(s for s, _ in e[2][:2]), e[0]))
    pairs = pairs[:2]
    blob, rows = b'', b''
    for size, pos in pairs:
        rows += p32(size) + p32(len(blob))
        blob += pack[pos:pos + size]
    index = p32(1) + p32(uid) + bytes([filenum, len(pairs)]) + rows
    return index, blob, pack[pairs[0][1]:pairs[0][1] + pairs[0][0]]


def claiming(jpeg, width, height):
    """The JPEG with its frame header claiming another size."""
    b = bytearray(jpeg)
    o = 2
    while o + 9 < len(b) and b[o] == 0xFF:
        marker, length = b[o + 1], (b[o + 2] << 8) | b[o + 3]
        if marker in (0xC0, 0xC1, 0xC2):
            b[o + 5:o + 9] = struct.pack('>HH', height, width)
            break
        o += 2 + length
    return bytes(b)


def wms_log(entries):
    """_wmsCache/log: a count, then per entry a str7 name and an int32 size."""
    return p32(len(entries)) + b''.join(mk7(n) + p32(size) for n, size in entries)


def cut_counted_str7(b, lead):
    """A count, then records of `lead` bytes and a str7 (attribute names, links)."""
    n = i32(b, 0)
    o, out = 4, []
    for _ in range(min(n, KEEP)):
        head = b[o:o + lead]
        t, o = str7(b, o + lead)
        out.append(head + mk7(t[:40]))
    return p32(len(out)) + b''.join(out)


def cut_ginfo(b):
    n = i32(b, 0)
    o, out = 4, []
    for _ in range(min(n, KEEP)):
        cid = b[o:o + 1]
        o += 1
        parts = []
        for _ in range(2):
            ln = i32(b, o)
            parts.append(b[o + 4:o + 4 + ln][:40])
            o += 4 + ln
        out.append(cid + b''.join(p32(len(t)) + t for t in parts))
    return p32(len(out)) + b''.join(out)


def package_entries(b):
    """mdata.bin: the menu file, then the menu and marker sections."""
    ln = i32(b, 0)
    menu = b[4:4 + ln]
    o = 4 + ln
    sections = []
    for _ in range(2):
        c = i32(b, o)
        o += 4
        entries = []
        for _ in range(c):
            nl = i32(b, o)
            name = b[o + 4:o + 4 + nl]
            o += 4 + nl
            dl = i32(b, o)
            entries.append((name, b[o + 4:o + 4 + dl]))
            o += 4 + dl
        sections.append(entries)
    return menu, sections[0], sections[1]


def make_package(menu, menu_entries, marker_entries):
    out = p32(len(menu)) + menu
    for entries in (menu_entries, marker_entries):
        out += p32(len(entries))
        for name, data in entries:
            out += p32(len(name)) + name + p32(len(data)) + data
    return out


def cut_menu_xml(text):
    """The menu file with its first two top categories (each cut to two children)."""
    root = ET.fromstring(text)
    def prune(el, depth):
        kids = list(el)
        subs = [k for k in kids if k.tag.lower() in ('level1', 'sub')]
        for k in subs[2:]:
            el.remove(k)
        for k in list(el):
            if k.tag.lower() == 'application':
                for a in list(k)[12:]:
                    k.remove(a)
            prune(k, depth + 1)
    prune(root, 0)
    return ET.tostring(root, encoding='utf-8')


def spans_of(b):
    """map.bin: the image of every entry."""
    n = i32(b, 0)
    pos = [struct.unpack_from('<Biii', b, 4 + 13 * j)[3] for j in range(n)] + [len(b)]
    return [b[pos[j]:pos[j + 1]] for j in range(n)]


def cut_map(b):
    n = i32(b, 0)
    entries = [struct.unpack_from('<Biii', b, 4 + 13 * j) for j in range(n)]
    spans = []
    for j, (z, x, y, p) in enumerate(entries):
        end = entries[j + 1][3] if j + 1 < n else len(b)
        spans.append((end - p, z, x, y, b[p:end]))
    spans.sort()
    keep = spans[:2]
    start = 4 + 13 * len(keep)
    head, blob = b'', b''
    for _, z, x, y, img in keep:
        head += struct.pack('<Biii', z, x, y, start + len(blob))
        blob += img
    return p32(len(keep)) + head + blob


def cut_graph(nodes, ways, cross, count=8):
    """The first `count` ways with their nodes (renumbered) and the crossings among them."""
    nn = i32(nodes, 0)
    pos = [nodes[4 + 8 * j:12 + 8 * j] for j in range(nn)]
    w = i32(ways, 0)
    o = 4
    wl = []
    for _ in range(w):
        one = ways[o]
        k = i32(ways, o + 1)
        refs = [i32(ways, o + 5 + 4 * j) for j in range(k)]
        o += 5 + 4 * k
        wl.append((one, refs, ways[o], ways[o + 1]))
        o += 2
    rounds = [i32(ways, o + 4 + 4 * j) for j in range(i32(ways, o))]
    kept = wl[:count]
    ids = {}
    for _, refs, _, _ in kept:
        for r in refs[:12]:
            ids.setdefault(r, len(ids))
    nout = p32(len(ids)) + b''.join(pos[old] for old, _ in sorted(ids.items(), key=lambda kv: kv[1]))
    wout = p32(len(kept))
    for one, refs, t, tp in kept:
        refs = [ids[r] for r in refs[:12]]
        wout += bytes([one]) + p32(len(refs)) + b''.join(p32(r) for r in refs) + bytes([t, tp])
    rk = [r for r in rounds if r < len(kept)]
    wout += p32(len(rk)) + b''.join(p32(r) for r in rk)
    c = i32(cross, 0)
    o = 4
    rows = []
    for _ in range(c):
        nid, k = i32(cross, o), i32(cross, o + 4)
        o += 8
        ents = []
        for _ in range(k):
            nb, valid, d, cls, way = struct.unpack_from('<iBfBi', cross, o)
            o += 14
            if nb in ids and way < len(kept):
                ents.append(struct.pack('<iBfBi', ids[nb], valid, d, cls, way))
        if nid in ids and ents:
            rows.append(p32(ids[nid]) + p32(len(ents)) + b''.join(ents))
    cout = p32(len(rows)) + b''.join(rows)
    return nout, wout, cout


def read(d, name):
    with open(os.path.join(d, name), 'rb') as f:
        return f.read()


def main():
    out, dirs = sys.argv[1], sys.argv[2:]
    seeds = {}

    def put(target, tag, data):
        seeds.setdefault(target, []).append((tag, data))

    for d in dirs:
        tag = os.path.basename(os.path.normpath(d))
        mc = cut_markers(read(d, 'markers_common.bin'))
        names = cut_names(read(d, 'markernames_en.bin'))
        attc = read(d, 'attributes_common.bin')
        attl = cut_counted_str7(read(d, 'attributes_en.bin'), 1)
        sc = cut_scommon(read(d, 'markers_Scommon.bin'))
        sd = cut_sd(read(d, 'markerSD_en.bin'))
        ph = cut_photos(read(d, 'photos_basic.idx'))
        lang = read(d, 'lang.bin')
        crc = read(d, 'crc.bin')
        menu, menu_entries, marker_entries = package_entries(read(d, 'mdata.bin'))
        small_menu = cut_menu_xml(menu)
        by_name = dict(menu_entries)
        ginfo = cut_ginfo(by_name[b'ginfo_en.bin'])
        slinks = cut_counted_str7(by_name.get(b'slinks.bin', p32(0)), 4)
        icons = sorted(marker_entries, key=lambda e: len(e[1]))[:2]
        pkg = make_package(small_menu, [(b'ginfo_en.bin', ginfo), (b'slinks.bin', slinks)], icons)
        mp = cut_map(read(d, 'map.bin'))
        gn, gw, gc = cut_graph(read(d, 'nodes.nbf'), read(d, 'ways.wbf'), read(d, 'cross.cbf'))

        put('markers_common', tag, mc)
        put('marker_names', tag, pieces(mc, names))
        put('attributes', tag, pieces(attc, attl))
        put('scommon', tag, sc)
        put('point_records', tag, pieces(mc, sc, sd))
        put('marker_sd', tag, sd)
        put('photo_index', tag, ph)
        put('general_info', tag, ginfo)
        put('slinks', tag, pieces(mc, slinks))
        put('lang_bin', tag, lang)
        put('menu_package', tag, pkg)
        put('menu_xml', tag, pieces(mc, small_menu))
        put('tile_package', tag, mp)
        put('road_graph', tag, pieces(gn, gw, gc))
        changed = b'\n'.join(l if i % 5 else l + b'x' for i, l in enumerate(crc.split(b'\n')))
        put('version_lists', tag, pieces(crc, changed))
        put('prepare_data', tag, pieces(lang, attc, attl, mc, names, sd, sc, ph, pkg, crc, gn, gw, gc, mp))
        put('prefs', tag, read(d, 'prefs.xml'))
        body = lang + attc[:20]
        put('data_download', tag, b'HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n' % len(body) + body)
        index, pack, photo = cut_pack(read(d, 'photos_basic.idx'), read(d, 'pb1.bin'))
        put('photo_packs', tag, pieces(index, pack, b'', photo))
        put('photo_packs', tag, pieces(index, pack, photo, b''))
        map_images = [img for img in sorted(spans_of(read(d, 'map.bin')), key=len)[:1]]
        menu_pictures = sorted((e[1] for e in menu_entries if e[0].endswith(b'.png')), key=len)[:1]
        for picture in map_images + [icons[0][1]] + menu_pictures + [photo, claiming(photo, 16384, 16384)]:
            put('pictures', tag, picture)

    put('offline_views', 'ids', p32(611749098) + p32(12) + p32(12) + p32(-1) + b'\x07\x00')
    put('tile_cache_log', 'log', wms_log([(b'12.2048.1400', 900000), (b'12.2049.1400', 300000),
                                           (b'../prefs', 5), (b'13.1.1', 2000000)]))

    for target, items in seeds.items():
        folder = os.path.join(out, target)
        os.makedirs(folder, exist_ok=True)
        for n, (tag, data) in enumerate(items):
            with open(os.path.join(folder, '%s-%d' % (tag, n)), 'wb') as f:
                f.write(data)


if __name__ == '__main__':
    main()
