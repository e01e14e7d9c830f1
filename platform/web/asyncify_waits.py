#!/usr/bin/env python3
"""Lists the functions that can be on the stack while the program waits.

Asyncify instruments every function that may be on the stack when the
program yields to the browser. Its own analysis of the finished wasm cannot
see through a call made inside a try or a cleanup (an invoke, which goes
through the page's script) nor through a virtual call, so it instruments
nearly the whole program. This script reads the same program as LLVM bitcode
before it is linked, where those calls are still plain calls and every
virtual call names its class, and writes the functions that can reach a wait
(an EM_ASYNC_JS function), one a line, for -sASYNCIFY_ONLY.

A function can reach a wait when it calls one, when it calls (or invokes) a
function that can, when it makes a virtual call on a class one of whose
virtual functions can, or when it calls through a plain function pointer and
a function whose address is taken can. Each name ends in `*`, so that the
copies the optimiser makes of a function (`name (.12)`) are instrumented too.

  asyncify_waits.py OUTPUT INPUT...   (objects and static libraries)
"""

import os
import re
import subprocess
import sys
import tempfile

kBitcodeMagic = b'BC\xc0\xde'
kWaitImport = '"wasm-import-name"="__asyncjs__'  # EM_ASYNC_JS(name, ...) imports __asyncjs__name
kEntryPoints = ['main']     # called by the page's script, which asyncify handles itself

kDefine = re.compile(r'^define [^@]*@("[^"]+"|[-\w.$]+)\(')
kGlobal = re.compile(r'^@("[^"]+"|[-\w.$]+) = ')
kName = re.compile(r'@("[^"]+"|[-\w.$]+)')
kCall = re.compile(r'\b(?:call|invoke)\b')
kCallee = re.compile(r'([@%](?:"[^"]+"|[-\w.$]+))\(')
kTypeTest = re.compile(r'@llvm\.(?:public\.)?type\.test\([^,]* (%(?:"[^"]+"|[-\w.$]+)), metadata !"([^"]+)"\)')
kTypeMark = re.compile(r'!type !(\d+)')
kValue = r'(%(?:"[^"]+"|[-\w.$]+))'
kBitcast = re.compile(kValue + r' = bitcast .* ' + kValue + r' to ')
kSlot = re.compile(kValue + r' = getelementptr inbounds (.+?), .* ' + kValue + r', i(?:32|64) (\d+)$')
kLoad = re.compile(kValue + r' = load .* ' + kValue + r', align')
kVtableEntry = re.compile(r'i8\* (?:null|inttoptr \([^)]*\)|bitcast \(.*?@("[^"]+"|[-\w.$]+) to i8\*\)|@("[^"]+"|[-\w.$]+))')
kPointerBytes = 4  # wasm32
kDeclare = re.compile(r'^declare [^@]*@("[^"]+"|[-\w.$]+)\(.*#(\d+)')
kAttributes = re.compile(r'^attributes #(\d+) = ')
kTypeNode = re.compile(r'^!(\d+) = !\{i64 (\d+), !"([^"]+)"\}')


def archive_members(path):
    """The members of a static library (the ar format), as (name, bytes)."""
    with open(path, 'rb') as f:
        data = f.read()
    if not data.startswith(b'!<arch>\n'):
        raise SystemExit(f'asyncify_waits: {path} is not a static library')
    at = 8
    long_names = b''
    while at + 60 <= len(data):
        header = data[at:at + 60]
        name = header[:16].decode().rstrip()
        size = int(header[48:58].decode())
        body = data[at + 60:at + 60 + size]
        at += 60 + size + (size & 1)
        if name == '//':
            long_names = body
        elif name.startswith('#1/'):  # BSD: the name leads the body
            length = int(name[3:])
            yield body[:length].decode().rstrip('\0'), body[length:]
        elif name.startswith('/') and name[1:].isdigit():
            start = int(name[1:])
            yield long_names[start:long_names.index(b'/\n', start)].decode(), body
        elif name not in ('/', '/SYM64/', '__.SYMDEF', '__.SYMDEF SORTED'):
            yield name.rstrip('/'), body


def bitcode_inputs(paths, scratch):
    """Every input that is bitcode, written out: objects as they are, library members one by one."""
    files = []
    for path in paths:
        if path.endswith('.a'):
            for index, (name, body) in enumerate(archive_members(path)):
                if body.startswith(kBitcodeMagic):
                    member = os.path.join(scratch, f'{len(files)}-{index}-{os.path.basename(name)}')
                    with open(member, 'wb') as f:
                        f.write(body)
                    files.append(member)
        else:
            with open(path, 'rb') as f:
                if f.read(4) == kBitcodeMagic:
                    files.append(path)
    return files


def linked_text(paths, tools):
    with tempfile.TemporaryDirectory() as scratch:
        linked = os.path.join(scratch, 'linked.bc')
        # Objects and library members alike are linked whole: a function no
        # one calls cannot be on the stack, so more of them changes nothing.
        subprocess.run([tools['llvm-link'], '-o', linked] + bitcode_inputs(paths, scratch), check=True)
        return subprocess.run([tools['llvm-dis'], '-o', '-', linked], check=True,
                              capture_output=True, text=True).stdout


class Program:
    """The calls between the functions of one module, read from its text."""

    def __init__(self, text):
        self.calls = {}             # function -> functions it calls directly
        self.virtual = {}           # function -> (class, slot) of each virtual call it makes
        self.pointer_calls = set()  # functions calling through a plain function pointer
        self.address_taken = set()  # functions whose address is kept outside a vtable
        self.slots = {}             # (class, slot) -> the functions a vtable of that class has there
        self.waits = set()          # the imports that wait (EM_ASYNC_JS)
        declared = {}               # imported function -> its attribute group
        waiting_groups = set()
        type_nodes = {}             # metadata node -> (address point in bytes, class)
        vtables = []                # (entries, type node numbers)
        current = None
        for line in text.splitlines():
            if current is None:
                define = kDefine.match(line)
                if define:
                    current = define.group(1)
                    self.calls.setdefault(current, set())
                    self.virtual.setdefault(current, set())
                    self.read_body_start()
                    continue
                self.read_top_level(line, declared, waiting_groups, type_nodes, vtables)
                continue
            if line.startswith('}'):
                current = None
                continue
            self.read_instruction(current, line)
        self.waits = {name for name, group in declared.items() if group in waiting_groups}
        for entries, marks in vtables:
            for mark in marks:
                if mark not in type_nodes:
                    continue
                point, cls = type_nodes[mark]
                for slot, entry in enumerate(entries[point // kPointerBytes:]):
                    if entry:
                        self.slots.setdefault((cls, slot), set()).add(entry)
        self.address_taken &= set(self.calls)

    @staticmethod
    def read_top_level(line, declared, waiting_groups, type_nodes, vtables):
        declare = kDeclare.match(line)
        if declare:
            declared[declare.group(1)] = declare.group(2)
            return
        attributes = kAttributes.match(line)
        if attributes:
            if kWaitImport in line:
                waiting_groups.add(attributes.group(1))
            return
        node = kTypeNode.match(line)
        if node:
            type_nodes[node.group(1)] = (int(node.group(2)), node.group(3))
            return
        if kGlobal.match(line):
            marks = kTypeMark.findall(line)
            if marks:
                entries = [m.group(1) or m.group(2) for m in kVtableEntry.finditer(line)]
                vtables.append((entries, marks))

    def read_body_start(self):
        self.casts = {}     # value -> the value it is a bitcast of
        self.tested = {}    # vtable pointer -> the class its type test names
        self.slot_of = {}   # value -> (class, slot) of the vtable entry it points at
        self.virtual_values = set()  # functions loaded from a vtable

    def read_instruction(self, function, line):
        line = line.strip()
        cast = kBitcast.match(line)
        if cast:
            self.casts[cast.group(1)] = cast.group(2)
        tested = kTypeTest.search(line)
        if tested:
            value = tested.group(1)
            self.tested[self.casts.get(value, value)] = tested.group(2)
            return
        slot = kSlot.match(line)
        if slot and slot.group(3) in self.tested:
            scale = 1 if slot.group(2) == 'i8' else kPointerBytes  # a byte offset or a pointer index
            self.slot_of[slot.group(1)] = (self.tested[slot.group(3)], int(slot.group(4)) * scale // kPointerBytes)
        load = kLoad.match(line)
        if load:
            loaded, source = load.groups()
            if source in self.slot_of:
                self.virtual[function].add(self.slot_of[source])
                self.virtual_values.add(loaded)
            elif source in self.tested:  # the first slot: no offset
                self.virtual[function].add((self.tested[source], 0))
                self.virtual_values.add(loaded)
        names = kName.findall(line)
        call = kCall.search(line)
        if not call:
            self.address_taken.update(names)
            return
        after = line[call.end():]
        found = kCallee.search(after)
        callee = None
        if found and found.group(1).startswith('@'):
            callee = found.group(1)[1:]
        elif found:
            value = found.group(1)
            if self.casts.get(value, value) not in self.virtual_values:
                self.pointer_calls.add(function)
        elif not found and 'bitcast (' in after:  # call bitcast (TYPE @f to TYPE)(ARGS)
            callee = kName.search(after[after.index('bitcast ('):]).group(1)
        for name in names:
            if name != callee and not name.startswith('llvm.'):
                self.address_taken.add(name)  # passed on: it may be called through a pointer
        if callee:
            self.calls[function].add(callee)

    def waiting(self):
        """Every function that can be on the stack while the program waits."""
        waits = {f for f, callees in self.calls.items() if callees & self.waits}
        while True:
            slots = {slot for slot, members in self.slots.items() if members & waits}
            pointer_waits = bool(self.address_taken & waits)
            grown = set(waits)
            for function, callees in self.calls.items():
                if function not in grown and (callees & waits or self.virtual[function] & slots or
                                              (pointer_waits and function in self.pointer_calls)):
                    grown.add(function)
            if grown == waits:
                return waits
            waits = grown


def main():
    if len(sys.argv) < 3:
        raise SystemExit('usage: asyncify_waits.py OUTPUT INPUT...')
    output, inputs = sys.argv[1], sys.argv[2:]
    llvm = os.environ.get('BRAX_LLVM_BIN', '')
    tools = {tool: os.path.join(llvm, tool) if llvm else tool for tool in ('llvm-link', 'llvm-dis', 'llvm-cxxfilt')}
    program = Program(linked_text(inputs, tools))
    waiting = sorted(program.waiting())
    if not waiting:
        raise SystemExit('asyncify_waits: no function waits; the inputs hold no EM_ASYNC_JS call')
    mangled = [name.strip('"') for name in waiting]
    names = subprocess.run([tools['llvm-cxxfilt']], input='\n'.join(mangled), check=True,
                           capture_output=True, text=True).stdout.split('\n')
    listed = sorted(set(kEntryPoints) | {name + '*' for name in names if name})
    text = '\n'.join(listed) + '\n'
    if not os.path.exists(output) or open(output).read() != text:
        with open(output, 'w') as f:
            f.write(text)


if __name__ == '__main__':
    main()
