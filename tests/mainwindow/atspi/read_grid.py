#!/usr/bin/python3
"""Reads the gradebook window as a screen reader does, over the desktop's
accessibility bus (AT-SPI), with the keyboard alone.

The real program opens a sheet of 30 students and 15 assignments (Ctrl+O and
the file dialog), then the grid's table is read: every student's name, every
score, every figure and both averages rows, against what qlytool works out
for the same file. The cursor is followed from cell to cell, a cell far out
of view is asked for the focus, a score is typed and its figures read again.

Run on an accessibility bus (on-accessibility-bus.sh):

    read_grid.py QUILLERY QLYTOOL

Exits 77 (skipped) where the AT-SPI client library is not installed.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    import pyatspi
    from gi.repository import GLib
except (ImportError, ValueError):
    print("skipped: the AT-SPI client library (python3-pyatspi) is not installed")
    sys.exit(77)

if not shutil.which("xdotool"):
    print("skipped: xdotool is not installed")
    sys.exit(77)

STUDENTS = 30
ASSIGNMENTS = 15
FIGURES = ["Points earned", "Points possible", "Percentage", "Letter grade", "Rank"]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def pump(seconds):
    """Lets the accessibility events of the next `seconds` arrive."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(predicate, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = predicate()
            if value:
                return value
        except Exception:  # the tree is still being built
            pass
        pump(0.1)
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), check=True)
    pump(0.5)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)
    pump(0.5)


def find(accessible, role, name=None, depth=0):
    if accessible is None or depth > 12:
        return None
    if accessible.getRoleName() == role and (name is None or accessible.name == name):
        return accessible
    for i in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(i), role, name, depth + 1)
        if found:
            return found
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "quillery" and app.childCount > 0:
            return app
    return None


def top_level(name):
    """A window of the program, whatever its role."""
    app = application()
    for i in range(app.childCount if app else 0):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


# ------------------------------------------------------------ the sheet

def score_cell(s, a):
    """Every kind of cell, spread over the sheet."""
    if (s + a) % 13 == 5:
        return {"kind": "text", "value": "E"}
    if (s + 2 * a) % 17 == 3:
        return {"kind": "empty"}
    if (s + a) % 7 == 2:
        return {"kind": "real", "value": 7.5}
    return {"kind": "int", "value": (s * 3 + a * 5) % 11}


def cell_text(cell):
    kind = cell["kind"]
    if kind == "empty":
        return "blank"
    if kind == "real":
        return "7.5"
    return str(cell["value"])


def make_sheet():
    students = [{"name": "Student %02d" % (s + 1), "alias": "S%d" % (s + 1)} for s in range(STUDENTS)]
    students[0]["name"] = "Adams-Whitfield, Olivia"  # longer than the names column shows
    assignments = [{"name": "Quiz %d" % (a + 1), "value": 10} for a in range(ASSIGNMENTS)]
    scores = [[score_cell(s, a) for s in range(STUDENTS)] for a in range(ASSIGNMENTS)]
    return {"title": "Class", "students": students, "assignments": assignments, "scores": scores}


def qlytool_figures(qlytool, sheet, folder, name):
    source = os.path.join(folder, name + ".json")
    target = os.path.join(folder, name + ".qly")
    with open(source, "w", encoding="utf-8") as out:
        json.dump(sheet, out)
    subprocess.run([qlytool, "build", source, target], check=True, capture_output=True)
    figures = subprocess.run([qlytool, "figures", target], check=True, capture_output=True)
    return target, json.loads(figures.stdout)


def figure_texts(figures, s):
    student = figures["students"][s]
    return [str(student["pointsEarned"]), str(student["pointsPossible"]), student["percentage"],
            student["letterGrade"], str(student["rank"])]


# ------------------------------------------------------------ the run

def main():
    quillery, qlytool = sys.argv[1], sys.argv[2]
    home = tempfile.mkdtemp(prefix="quillery-atspi-")
    grades = os.path.join(home, ".local", "share", "quillery", "Grades")
    os.makedirs(grades)
    sheet = make_sheet()
    path, figures = qlytool_figures(qlytool, sheet, grades, "Class")

    environment = dict(os.environ, HOME=home)
    for variable in ("XDG_DATA_HOME", "XDG_CONFIG_HOME"):
        environment.pop(variable, None)
    program = subprocess.Popen([quillery], env=environment)
    try:
        app = wait_for(application)
        check(app is not None, "the program is on the accessibility bus")
        if app is None:
            return
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "Quillery 2.60"],
                                check=True, capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        pump(0.5)

        # Open the sheet with the keyboard: Ctrl+O, the file's path, Enter.
        key("ctrl+o")
        check(wait_for(lambda: find(application(), "dialog")), "Open shows the file dialog")
        typed(path)
        key("Return")
        frame = wait_for(lambda: find(application(), "frame", "Class.qly"))
        check(frame is not None, "the sheet is open (the caption names its file)")
        if frame is None:
            return
        read_table(frame, sheet, figures)
        # Without a window manager the window takes the keys back by hand.
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        follow_cursor(frame, sheet, qlytool, home)
        rest_of_the_day(frame, window, path, home)
    finally:
        program.kill()
        program.wait()
        shutil.rmtree(home, ignore_errors=True)


def read_table(frame, sheet, figures):
    table_object = wait_for(lambda: find(frame, "table", "Grade sheet"))
    check(table_object is not None, "the grid is a table named Grade sheet")
    table = table_object.queryTable()
    check(table.nRows == STUDENTS + 2, "a row per student and two averages rows: %d" % table.nRows)
    check(table.nColumns == ASSIGNMENTS + 5,
          "a column per assignment and five figures: %d" % table.nColumns)
    check(table.caption is not None and table.caption.name == figures["classAverageCaption"],
          "the caption is the class average")
    for a in range(ASSIGNMENTS):
        check(table.getColumnHeader(a).name == "Quiz %d, 10 points" % (a + 1),
              "header of column %d" % a)
    for f, name in enumerate(FIGURES):
        check(table.getColumnHeader(ASSIGNMENTS + f).name == name, "header " + name)
    for s in range(STUDENTS):
        check(table.getRowHeader(s).name == sheet["students"][s]["name"], "name of row %d" % s)
        shown = [table.getAccessibleAt(s, c).name for c in range(table.nColumns)]
        expected = [cell_text(sheet["scores"][a][s]) for a in range(ASSIGNMENTS)]
        expected += figure_texts(figures, s)
        check(shown == expected, "row %d: %s, not %s" % (s, shown, expected))
    averages = [table.getAccessibleAt(STUDENTS, c).name for c in range(table.nColumns)]
    percents = [table.getAccessibleAt(STUDENTS + 1, a).name for a in range(ASSIGNMENTS)]
    check(averages[:ASSIGNMENTS] == [str(f["average"]) for f in figures["assignments"]],
          "the average scores: %s" % averages)
    check(averages[ASSIGNMENTS:ASSIGNMENTS + 4] == [str(v) for v in figures["columnAverages"]],
          "the class totals: %s" % averages[ASSIGNMENTS:])
    check(percents == [str(f["percent"]) for f in figures["assignments"]],
          "the average percents: %s" % percents)


def follow_cursor(frame, sheet, qlytool, home):
    table_object = find(frame, "table", "Grade sheet")
    table = table_object.queryTable()
    focused = []

    def on_focus(event):
        if event.detail1 == 1:
            focused.append(event.source)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pump(1.0)  # the program learns that someone listens
    try:
        def last_cell():
            cell = focused[-1] if focused else None
            if cell is None or cell.getRoleName() != "table cell":
                return None
            index = cell.getIndexInParent()
            return (table.getRowAtIndex(index), table.getColumnAtIndex(index), cell.name)

        # The window opened with the keys on the grid; the cursor starts at
        # the first cell and follows the arrows.
        key("Down")
        key("Right")
        check(last_cell() == (1, 1, cell_text(sheet["scores"][1][1])),
              "the cursor's cell has the focus: %s" % (last_cell(),))
        key("End")
        key("Right")
        check(last_cell() == (1, ASSIGNMENTS, str(table.getAccessibleAt(1, ASSIGNMENTS).name)),
              "past the last assignment: points earned %s" % (last_cell(),))

        # A screen reader moving to row 25 scrolls the grid there.
        far = table.getAccessibleAt(24, 3)
        check("showing" not in states(far), "row 25 starts out of view")
        far.queryComponent().grabFocus()
        pump(0.5)
        check("showing" in states(far) and "focused" in states(far),
              "row 25 is scrolled to and focused: %s" % states(far))

        # A score typed there: the box says which cell it is on, and the
        # row's figures read anew.
        key("Return")
        box = focused[-1] if focused else None
        expected_name = "%s, Quiz 4, 10 points" % sheet["students"][24]["name"]
        check(box is not None and box.getRoleName() == "text" and box.name == expected_name,
              "the entry box names its cell: %s" % (box.name if box else None))
        typed("9")
        key("Return")
        sheet["scores"][3][24] = {"kind": "text", "value": "9"}
        _, changed = qlytool_figures(qlytool, sheet, home, "Changed")
        check(wait_for(lambda: table.getAccessibleAt(24, 3).name == "9", 5),
              "the typed score reads back")
        row = [table.getAccessibleAt(24, ASSIGNMENTS + f).name for f in range(5)]
        check(row == figure_texts(changed, 24), "the row's figures follow: %s" % row)
        check(last_cell() == (24, 3, "9"), "the cursor is back on the cell: %s" % (last_cell(),))
    finally:
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")


def rest_of_the_day(frame, window, path, home):
    """Undo, the statistics, an export and a save, from the keyboard."""
    table = find(frame, "table", "Grade sheet").queryTable()
    key("ctrl+z")
    check(wait_for(lambda: table.getAccessibleAt(24, 3).name != "9", 5),
          "Undo takes the typed score back")
    key("alt+t")
    key("Up", "Up", "Return")  # Class Statistics..., above Grading Policy... at the end
    statistics = wait_for(lambda: top_level("Class Statistics - Class.qly"))
    check(statistics is not None and statistics.getRoleName() == "frame",
          "the statistics window opens, as a window")
    if statistics is not None:
        chart = find(statistics, "chart", "Letter grades")
        check(chart is not None and chart.description.startswith("Letter grades: A "),
              "its letter chart reads its figures")
        handle = subprocess.run(["xdotool", "search", "--name", "Class Statistics"],
                                capture_output=True, text=True).stdout.split()
        if handle:
            subprocess.run(["xdotool", "windowfocus", "--sync", handle[0]], check=True)
        key("Escape")
        check(wait_for(lambda: not top_level("Class Statistics - Class.qly"), 5), "Escape closes it")
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    exported = os.path.join(home, "Class.csv")
    key("alt+t")
    key("Down", "Return")  # Export Grades...
    check(wait_for(lambda: find(application(), "dialog"), 5), "Export asks for its options")
    key("Return")  # the options the locale suggests
    pump(1.0)
    check(wait_for(lambda: find(application(), "dialog"), 5), "Export asks for a file")
    typed(exported)
    key("Return")
    check(wait_for(lambda: os.path.exists(exported), 5), "the export is written")
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    before = os.path.getmtime(path)
    key("ctrl+s")
    check(wait_for(lambda: os.path.getmtime(path) != before, 5), "Ctrl+S saves the sheet")


main()
if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("the grid read whole over the accessibility bus")
