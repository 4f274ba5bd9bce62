#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace talvex::app {

// The dashboard page as the home tab shows it in a plain rich-text view: the bundled page with its elements
// addressed by id, the small scripts the program sends it applied to those elements, and the page's tabs.
// The page runs no script engine; it knows exactly the statements the program writes:
//   document.getElementById("<id>").textContent = "<text>";
//   document.getElementById("<id>").innerHTML = "<markup>";
//   document.getElementById("<id>").href = "<address>";
//   atualizarStatus("<id>", "<text>", "<colour>");
// with JSON string literals, several to a script.
class TPaginaInicio {
public:
    // Takes the page text (logo already in place). Raises ERUVeException when an element with an id is not
    // closed. Writes today's date in long Portuguese form, as the page does when it loads.
    void Carregar(const QString& html, const QDate& hoje = QDate::currentDate());
    bool Carregada() const { return !m_partes.isEmpty(); }

    // Applies every statement of the script; false, with the first statement it does not know in *erro,
    // when the script is not one of the forms above (nothing of that script is applied then).
    bool Executar(const QString& script, QString* erro = nullptr);

    // The element's content as text, its colour and weight as the status function left them, its address.
    QString Texto(const QString& id) const;
    QString Estilo(const QString& id) const;
    QString Endereco(const QString& id) const;

    // The page's internal tabs, marked in the page by <!--aba:name--> ... <!--/aba-->; the one open at start
    // is the last.
    QStringList Abas() const { return m_abas; }
    QString AbaAberta() const { return m_aba; }
    bool AbrirAba(const QString& aba);

    // The page with the current values, the open tab's section only, for the rich-text view.
    QString Html() const;

private:
    struct Elemento {
        QString Conteudo, Estilo, Endereco;
        bool TemEndereco = false;
    };
    // The page cut at its elements: text between them, and for each element its opening tag (split before
    // its closing '>') and its closing tag.
    struct Parte {
        QString Texto;     // text before the element
        QString Id;        // empty for the last part
        QString InicioTag; // "<span id=\"x\" class=\"y\"" without '>'
        QString FimTag;    // "</span>"
    };
    QList<Parte> m_partes;
    QHash<QString, Elemento> m_elementos;
    QStringList m_abas;
    QString m_aba;
};

} // namespace talvex::app
