/*
 * Turns database and dataset errors into Portuguese messages that name the fields by their screen
 * labels. MensagemDoErro starts from an exception and TraduzirTextoDoErro from finished text; both
 * collect the screen's bound editors and then choose the wording by SQLSTATE in porCodigo or by
 * value type in mensagemDeConversao. The text being replaced is first written to the log as a
 * warning. InstalarTraducaoDeErros hooks the text path into the dialogs.
 */
#include "platform/ui/mensagem_erro.h"

#include "platform/base/dialogs_traducao.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/ui/db_controls.h"

#include <QApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QWidget>

namespace talvex::ui {

namespace {

// A bound editor of the screen, with its label and text.
struct Campo {
    QString coluna, rotulo, texto;
    // Zero when the editor has no field; the width search in porCodigo asks for a positive width,
    // so zero matches nothing there.
    int tamanho = 0;
};

// Searches all levels below the screen and picks the text getter at compile time from the
// control's base class; a control that is neither a line edit nor a combo box must offer
// toPlainText.
template <class Controle> void camposDe(QWidget* tela, QList<Campo>& campos) {
    for (Controle* c : tela->findChildren<Controle*>()) {
        TDBControlBinding& b = c->Binding();
        TField* f = b.Field();
        QString texto;
        if constexpr (std::is_base_of_v<QLineEdit, Controle>)
            texto = c->text();
        else if constexpr (std::is_base_of_v<QComboBox, Controle>)
            texto = c->currentText();
        else
            texto = c->toPlainText();
        campos.append({b.DataField(), b.NomeExibido(), texto, f ? f->Size() : 0});
    }
}

QList<Campo> camposDaTela(QWidget* tela) {
    QList<Campo> campos;
    if (!tela)
        return campos;
    // The order matters when several editors fit: the searches below take the first match, so line
    // edits come before numeric edits, combo boxes and memos.
    camposDe<TDBEdit>(tela, campos);
    camposDe<TDBNumericEdit>(tela, campos);
    camposDe<TDBComboBox>(tela, campos);
    camposDe<TDBMemo>(tela, campos);
    return campos;
}

// The label of a column: the screen's editor for it, else the column's name in plain words.
QString rotuloDaColuna(const QList<Campo>& campos, const QString& coluna) {
    // Case is ignored because server and screen may spell a column differently. An editor with a
    // blank label is passed over, and data_nasc then becomes "DATA NASC".
    for (const Campo& c : campos)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0 && !c.rotulo.isEmpty())
            return c.rotulo;
    QString nome = coluna;
    nome.replace(QLatin1Char('_'), QLatin1Char(' '));
    return nome.toUpper();
}

// Returns the first group of the pattern, or an empty string when nothing matches; callers read
// empty as "not named".
QString capturar(const QString& texto, const char* padrao) {
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(padrao)).match(texto);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Chooses the message for one SQLSTATE, reading column, width, value or key out of the server text
// where the code needs them. Codes are tested from the specific to the general, ending in a
// message that shows the code itself.
QString porCodigo(const QString& codigo, const QString& texto, const QList<Campo>& campos) {
    const QString coluna = capturar(texto, R"(column \"?([^\" ]+)\"?)");
    if (codigo == QLatin1String("22001")) {
        // "character varying(40)" gives 40; with no match the empty capture converts to 0, which
        // means the width is unknown.
        const int tamanho = capturar(texto, R"(varying\((\d+)\))").toInt();
        // The column the server (or the dataset layer) names; else an editor of that very width whose text
        // is longer: an editor of another width or of a date is not the one.
        if (!coluna.isEmpty() && tamanho > 0)
            return QStringLiteral("O campo %1 aceita no máximo %2 caracteres.")
                .arg(rotuloDaColuna(campos, coluna))
                .arg(tamanho);
        // With width 40, an editor whose field has size 40 and which holds 43 characters is named;
        // one with size 60 is not, even if its text is longer.
        for (const Campo& c : campos)
            if (tamanho > 0 && c.texto.size() > tamanho && c.tamanho == tamanho)
                return QStringLiteral("O campo %1 aceita no máximo %2 caracteres.")
                    .arg(c.rotulo)
                    .arg(tamanho);
        return tamanho > 0 ? QStringLiteral("Um dos campos passa de %1 caracteres, o máximo que o banco de "
                                            "dados aceita. Encurte o texto e salve de novo.")
                                 .arg(tamanho)
                           : QStringLiteral("Um dos campos passa do tamanho que o banco de dados aceita. "
                                            "Encurte o texto e salve de novo.");
    }
    if (codigo == QLatin1String("22P02") || codigo == QLatin1String("22007") ||
        codigo == QLatin1String("22008")) {
        // Takes the quoted value after a colon, so a text ending in : "12a" gives 12a, and the
        // first editor holding exactly that, spaces around it aside, supplies the label.
        const QString valor = capturar(texto, R"(: \"([^\"]*)\")");
        for (const Campo& c : campos)
            if (!valor.isEmpty() && c.texto.trimmed() == valor)
                return QStringLiteral("O valor \"%1\" do campo %2 não é válido.").arg(valor, c.rotulo);
        return QStringLiteral("O valor \"%1\" não é válido para o campo. Confira o que foi digitado.")
            .arg(valor);
    }
    if (codigo == QLatin1String("22003"))
        return QStringLiteral("Um valor digitado é grande demais para o campo. Confira os números.");
    if (codigo == QLatin1String("23502"))
        return QStringLiteral("Preencha o campo %1.").arg(rotuloDaColuna(campos, coluna));
    if (codigo == QLatin1String("23505")) {
        // "Key (cnpj)=(123)" gives cnpj. A key of two columns gives "empresa, codigo", which
        // matches no single column's editor and is shown in capitals as it stands.
        const QString chave = capturar(texto, R"(Key \(\"?([^\")=]+)\"?\))");
        return chave.isEmpty()
                   ? QStringLiteral("Já existe um cadastro com estes dados.")
                   : QStringLiteral("Já existe um cadastro com este %1.").arg(rotuloDaColuna(campos, chave));
    }
    if (codigo == QLatin1String("23503"))
        return QStringLiteral("O registro está ligado a outros cadastros; confira os códigos informados ou "
                              "retire as ligações antes.");
    if (codigo == QLatin1String("23514"))
        return QStringLiteral("Um dos valores não atende às regras do cadastro. Confira os campos.");
    if (codigo == QLatin1String("42501"))
        return QStringLiteral("O usuário não tem permissão para esta operação. Peça ao administrador que "
                              "gere as permissões do usuário.");
    if (codigo == QLatin1String("25P02"))
        return QStringLiteral(
            "Uma operação anterior falhou e o que ela começou foi desfeito. Confira os dados "
            "e repita a operação.");
    if (codigo == QLatin1String("40001") || codigo == QLatin1String("40P01"))
        return QStringLiteral("Outro usuário alterou estes dados ao mesmo tempo. Tente salvar de novo.");
    if (codigo == QLatin1String("55P03"))
        return QStringLiteral("O registro está em uso por outro usuário. Tente de novo em instantes.");
    // The connection layer words a lost session itself.
    if (codigo.startsWith(QLatin1String("08")) && texto.startsWith(QStringLiteral("A conexão")))
        return texto;
    // Must stay after the test above, or the connection layer's own sentence would be replaced by
    // this general one.
    if (codigo.startsWith(QLatin1String("08")) || codigo.startsWith(QLatin1String("57")))
        return QStringLiteral("A conexão com o banco de dados foi perdida. Confira a rede e o servidor e "
                              "tente de novo.");
    return QStringLiteral("O banco de dados recusou a operação (código %1). O registro do programa traz os "
                          "detalhes para o suporte.")
        .arg(codigo);
}

QString mensagemDeConversao(const QRegularExpressionMatch& conversao, const QList<Campo>& campos) {
    // Both patterns that lead here must keep the type in group 2 and the column in group 3. A
    // qualified name is cut to its last part: CLIENTES.DATA_NASC is looked up as DATA_NASC.
    const QString tipo = conversao.captured(2);
    const QString rotulo = rotuloDaColuna(campos, conversao.captured(3).section(QLatin1Char('.'), -1));
    if (tipo.contains(QLatin1String("date"), Qt::CaseInsensitive) ||
        tipo.contains(QLatin1String("time"), Qt::CaseInsensitive))
        return QStringLiteral("O campo %1 aceita apenas datas (dd/mm/aaaa).").arg(rotulo);
    if (tipo.contains(QLatin1String("bool"), Qt::CaseInsensitive))
        return QStringLiteral("O campo %1 aceita apenas Sim ou Não.").arg(rotulo);
    // Any type that is not a date, time or boolean is taken as numeric.
    return QStringLiteral("O campo %1 aceita apenas números.").arg(rotulo);
}

// The screen a message belongs to: the nearest screen class above the focused editor, else its window.
QWidget* telaEmFoco() {
    // The class name test ignores case and starts at the focused widget itself. A button frame
    // such as TFrameBtnsCRUD begins with "tfra", so the walk goes on past it to the screen. The
    // result may be null, in which case no editors are found and column names serve as labels.
    QWidget* w = QApplication::focusWidget();
    for (QWidget* p = w; p; p = p->parentWidget())
        if (QByteArray(p->metaObject()->className()).toLower().startsWith("tfrm"))
            return p;
    if (w)
        return w->window();
    return QApplication::activeWindow();
}

} // namespace

// Looks first for an SQLSTATE mark, then for a refused value, and replaces just that part of the
// text. A text with neither comes back unchanged.
QString TraduzirTextoDoErro(const QString& texto, QWidget* tela) {
    static const QRegularExpression marca(QStringLiteral(R"(\s*\[SQLSTATE ([0-9A-Z]{5})\])"));
    static const QRegularExpression severidade(QStringLiteral(R"((?:ERROR|ERRO|FATAL|PANIC):\s*)"));
    static const QRegularExpression conversao(
        QStringLiteral(R"('([^']*)' is not a valid (.+?) value for (\S+))"));
    if (const QRegularExpressionMatch m = marca.match(texto); m.hasMatch()) {
        const QString codigo = m.captured(1);
        // For "Erro ao salvar: ERROR: null value in column "nome" [SQLSTATE 23502]" the severity
        // starts at 16, so the first 16 characters are kept, the server part becomes "Preencha o
        // campo NOME." when no editor has a label for it, and whatever follows the mark is added
        // back. Without a severity word, inicio is 0 and all the text before the mark counts as
        // the server's.
        const QString antes = texto.left(m.capturedStart());
        const QRegularExpressionMatch s = severidade.match(antes);
        const qsizetype inicio = s.hasMatch() ? s.capturedStart() : 0;
        const QString servidor = antes.mid(s.hasMatch() ? s.capturedEnd() : 0).trimmed();
        const QString resto = texto.mid(m.capturedEnd());
        // The connection layer words a lost session itself.
        if (codigo.startsWith(QLatin1String("08")) && servidor.startsWith(QStringLiteral("A conexão")))
            return antes.left(inicio) + servidor + resto;
        qWarning().noquote() << QStringLiteral("Banco de dados (%1):").arg(codigo) << servidor;
        // What the database's functions raise (class P0) is meant for the user, and so are sentences in
        // capitals; the server's own messages begin in lower case. Shown as their first line without the code
        // the driver adds.
        if (codigo.startsWith(QLatin1String("P0")) || (!servidor.isEmpty() && !servidor.at(0).isLower())) {
            // Cutting at the first line drops detail and context lines; the next step removes a
            // trailing code such as " (P0001)".
            QString frase = servidor.section(QLatin1Char('\n'), 0, 0).trimmed();
            frase.remove(QRegularExpression(QStringLiteral(R"(\s*\([0-9A-Z]{5}\)$)")));
            return antes.left(inicio) + frase + resto;
        }
        return antes.left(inicio) + porCodigo(codigo, servidor, camposDaTela(tela)) + resto;
    }
    // Not anchored, unlike the pattern in MensagemDoErro, because the screen's words may surround
    // the refusal: "Erro: '1x0' is not a valid numeric value for ESTOQUE" keeps "Erro: " in front
    // of the new sentence.
    if (const QRegularExpressionMatch c = conversao.match(texto); c.hasMatch()) {
        qWarning().noquote() << "Valor recusado:" << c.captured(0);
        return texto.left(c.capturedStart()) + mensagemDeConversao(c, camposDaTela(tela)) +
               texto.mid(c.capturedEnd());
    }
    return texto;
}

void InstalarTraducaoDeErros() {
    // The static initializer runs the lambda once, so later calls do nothing. The screen is looked
    // up for each message, not at installation, so it follows the focus.
    static const bool instalada = [] {
        SetMessageTranslator([](const QString& texto) { return TraduzirTextoDoErro(texto, telaEmFoco()); });
        return true;
    }();
    (void)instalada;
}

QString MensagemDoErro(const std::exception& erro, QWidget* tela) {
    const auto* banco = dynamic_cast<const EDatabaseError*>(&erro);
    const auto* proprio = dynamic_cast<const ERUVeException*>(&erro);
    const QString texto = proprio ? proprio->Message() : QString::fromUtf8(erro.what());
    // Other errors leave here before any editor is read.
    if (!banco)
        return texto;
    const QList<Campo> campos = camposDaTela(tela);
    // A text that carries the mark takes the text path, which keeps surrounding words and the
    // sentences raised by database functions; without the mark, the exception's own code goes
    // straight to porCodigo.
    if (!banco->SqlState().isEmpty() && texto.contains(QLatin1String("[SQLSTATE")))
        return TraduzirTextoDoErro(texto, tela);
    if (!banco->SqlState().isEmpty()) {
        qWarning().noquote() << QStringLiteral("Banco de dados (%1):").arg(banco->SqlState()) << texto;
        return porCodigo(banco->SqlState(), texto, campos);
    }
    // The dataset layer's own refusal of a value: "'1x0' is not a valid numeric value for ESTOQUE".
    const QRegularExpressionMatch conversao =
        QRegularExpression(QStringLiteral(R"(^'(.*)' is not a valid (.+?) value for (.+)$)")).match(texto);
    // The whole text must be the refusal, since the pattern is anchored at both ends; its greedy
    // first group also accepts a value that contains an apostrophe.
    if (conversao.hasMatch()) {
        qWarning().noquote() << "Valor recusado:" << texto;
        return mensagemDeConversao(conversao, campos);
    }
    return texto;
}

} // namespace talvex::ui
