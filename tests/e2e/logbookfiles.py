"""What the backup and CSV scenarios share: a logbook with texts that are hard to carry, a
reader of its flights, and the real file dialog answered by typing a full path."""

import sqlite3

from driver import flight, wait_until

FLIGHTS = [
    flight("2024-05-01", duree=60, commentaires='Vol d\'été ; "beau"\nretour'),
    flight("2024-05-03", avion="F-HBCD", societe="ÉCOLE", duree=45, vol="D"),
]


def rows(path):
    connection = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        return connection.execute('SELECT Date, Avion, Type, "Société", "Durée", Vol, '
                                  "Commentaires FROM Tbl_Vols ORDER BY Num").fetchall()
    finally:
        connection.close()


def pick_file(app, title, path):
    """Types a full path into the real file dialog and confirms it."""
    app.window(title)
    app.key("ctrl+a")
    app.type(path)
    app.key("Return")

    def closed():
        return all(window.name != title for window in app.windows())
    # The completer may take the first Return for itself; a second one goes only to the
    # dialog itself, never to the box or window that follows it.
    try:
        wait_until(closed, "the file dialog closed", timeout=3)
    except AssertionError:
        if app.active_title() == title:
            app.key("Return")
        wait_until(closed, "the file dialog closed")
