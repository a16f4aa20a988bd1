"""What the scenarios about a flight being typed share: the add-flight form opened from the
logbook's menu, with a duration and a comment typed."""

from driver import TEXT


def type_new_flight(app, duree, commentaires):
    """Opens "Ajouter un vol" from Edition > Nouveau and types the duration and the comment."""
    app.menu("Edition", "Nouveau")
    form = app.window("Ajouter un vol")
    form.find("Durée", TEXT).click()
    app.type(duree)
    form.find("Commentaires", TEXT).click()
    app.type(commentaires)
    return form
