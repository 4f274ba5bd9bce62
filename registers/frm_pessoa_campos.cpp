/*
 * Builds the people screen's data-bound widgets: single boxes, choice lists, radio groups, a
 * navigator bar and whole list pages. The builders keep no state; each creates its widgets, binds
 * them to the caller's TDataSource where there is one, names them and hands them back, some
 * through a reference parameter. PaginaLista joins the others: it lays out boxes from CaixaPessoa,
 * a bar from NavegadorPessoa and a grid, all over one data source, so moving in the bar or the
 * grid changes the row that the boxes show.
 */
#include "registers/frm_pessoa_campos.h"
#include "platform/ui/icones.h"

#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

namespace talvex::registers {

namespace {

// Object names are the prefix plus the field without underscores: "edt" and "EMAIL_CLIENTE" give
// "edtEMAILCLIENTE". Two boxes over the same field therefore get the same name.
QString nomeDoCampo(const QString& prefixo, const QString& campo) {
    QString n = campo;
    n.remove(QLatin1Char('_'));
    return prefixo + n;
}

class DelegadoMaiusculas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The base delegate picks the editor by the cell's type; one that is not a line edit fails
        // the cast and is returned unchanged.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            MaiusculasAoDigitar(e);
        return w;
    }
};

} // namespace

void MaiusculasAoDigitar(QLineEdit* e) {
    // textEdited fires for the user's typing and not for setText, so the correction below does not
    // call itself and text set by the program keeps its case. setText moves the cursor to the end,
    // which is why the position is taken before and put back after; otherwise typing in the middle
    // of a word would jump.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

void MaiusculasNaGrade(TDBGrid* grade) {
    // A view does not own its delegate, so the grid is made its parent and deletes it.
    grade->setItemDelegate(new DelegadoMaiusculas(grade));
}

TDBEdit* CaixaPessoa(QFormLayout* form, const QString& rotulo, TDataSource* fonte, const QString& campo,
                     bool maiusculas) {
    auto* e = new TDBEdit;
    e->setObjectName(nomeDoCampo(QStringLiteral("edt"), campo));
    e->Binding().Rotulo = rotulo;
    e->SetDataSource(fonte);
    e->SetDataField(campo);
    if (maiusculas)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    form->addRow(rotulo, e);
    return e;
}

TDBNumericEdit* ValorPessoa(QFormLayout* form, const QString& rotulo, TDataSource* fonte,
                            const QString& campo) {
    auto* e = new TDBNumericEdit;
    e->setObjectName(nomeDoCampo(QStringLiteral("edt"), campo));
    // Credit limits and wages are never below zero.
    e->Binding().Rotulo = rotulo;
    e->Binding().PermiteNegativo = false;
    e->SetDataSource(fonte);
    e->SetDataField(campo);
    form->addRow(rotulo, e);
    return e;
}

TDBCheckBox* MarcaPessoa(QBoxLayout* linha, const QString& texto, TDataSource* fonte, const QString& campo) {
    auto* c = new TDBCheckBox(texto);
    c->setObjectName(nomeDoCampo(QStringLiteral("chk"), campo));
    c->SetDataSource(fonte);
    c->SetDataField(campo);
    linha->addWidget(c);
    return c;
}

// A blank entry comes first, so an option's index in the box is its place in opcoes plus one. A
// padrao of -1 selects the blank, 0 the first option.
QComboBox* EscolhaLista(const QStringList& opcoes, int padrao, const QString& nome) {
    auto* c = new QComboBox;
    c->setObjectName(nome);
    c->addItem(QString());
    c->addItems(opcoes);
    c->setCurrentIndex(padrao + 1);
    return c;
}

QGroupBox* GrupoRadios(const QString& titulo, const QStringList& opcoes, int padrao, QButtonGroup*& grupo,
                       const QString& nome) {
    auto* caixa = new QGroupBox(titulo);
    caixa->setObjectName(nome);
    auto* linha = new QHBoxLayout(caixa);
    grupo = new QButtonGroup(caixa);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], caixa);
        // The button's id is its place in opcoes, so grupo->checkedId() gives that index directly.
        // A padrao outside the list leaves no button checked.
        grupo->addButton(b, i);
        linha->addWidget(b);
        b->setChecked(i == padrao);
    }
    return caixa;
}

QWidget* NavegadorPessoa(TDataSource* fonte, bool edicao, const QString& nome) {
    auto* barra = new QWidget;
    barra->setObjectName(nome);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    const auto botao = [&](std::variant<const char*, talvex::ui::Icone> rosto, const char* dica,
                           const char* objeto, auto acao) {
        auto* b = new QToolButton(barra);
        if (const auto* texto = std::get_if<const char*>(&rosto))
            b->setText(QString::fromUtf8(*texto));
        else
            talvex::ui::PorIcone(b, std::get<talvex::ui::Icone>(rosto));
        b->setToolTip(QString::fromUtf8(dica));
        b->setObjectName(nome + QString::fromLatin1(objeto));
        // The data set is looked up at each click and not when the bar is built, so a click with
        // none attached, or with a closed one, does nothing. The source itself is captured as a
        // plain pointer and must outlive the bar.
        QObject::connect(b, &QToolButton::clicked, barra, [fonte, acao] {
            if (TDataSet* ds = fonte->DataSet(); ds && ds->Active())
                acao(*ds);
        });
        h->addWidget(b);
    };
    botao(talvex::ui::Icone::Primeiro, "Primeiro", "Primeiro", [](TDataSet& d) { d.First(); });
    botao(talvex::ui::Icone::Anterior, "Anterior", "Anterior", [](TDataSet& d) { d.Prior(); });
    botao(talvex::ui::Icone::Proximo, "Próximo", "Proximo", [](TDataSet& d) { d.Next(); });
    botao(talvex::ui::Icone::Ultimo, "Último", "Ultimo", [](TDataSet& d) { d.Last(); });
    if (edicao) {
        botao("+", "Incluir", "Incluir", [](TDataSet& d) { d.Append(); });
        botao(talvex::ui::Icone::Excluir, "Excluir", "Excluir", [](TDataSet& d) {
            if (!d.IsEmpty())
                d.Delete();
        });
        botao(talvex::ui::Icone::Alterar, "Alterar", "Alterar", [](TDataSet& d) {
            if (!d.IsEmpty())
                d.Edit();
        });
        // Outside an edit or an insert there is nothing to post or cancel, so these two buttons
        // ignore the click in the browse state.
        botao(talvex::ui::Icone::Gravar, "Gravar", "Gravar", [](TDataSet& d) {
            if (d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert)
                d.Post();
        });
        botao(talvex::ui::Icone::Cancelar, "Cancelar", "Cancelar", [](TDataSet& d) {
            if (d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert)
                d.Cancel();
        });
    }
    h->addStretch();
    return barra;
}

// rotulosCampos alternates caption and field, and the loop takes them two at a time; a caption
// left without its field at the end is ignored. The grid is returned through grade.
QWidget* PaginaLista(TDataSource* fonte, const QStringList& rotulosCampos, TDBGrid*& grade,
                     const QString& nome) {
    auto* pagina = new QWidget;
    pagina->setObjectName(nome);
    auto* v = new QVBoxLayout(pagina);
    // The boxes in columns of at most seven, side by side, so that a long list (a vehicle's) leaves the
    // page room for its grid within a 1366x768 display; they are made column by column, in the list's order.
    constexpr int kPorColuna = 7;
    const int caixas = int(rotulosCampos.size()) / 2;
    // Both divisions round up. 19 boxes give 25 / 7 = 3 columns of at most 21 / 3 = 7, filled 7, 7
    // and 5; 10 boxes give two columns of 5. The minimum of 1 keeps an empty list from dividing by
    // zero on the next line.
    const int nColunas = std::max(1, (caixas + kPorColuna - 1) / kPorColuna);
    const int porColuna = (caixas + nColunas - 1) / nColunas;
    auto* lado = new QHBoxLayout;
    QFormLayout* form = nullptr;
    QList<TDBGridColumn> colunas;
    for (int i = 0; i + 1 < rotulosCampos.size(); i += 2) {
        if (!form || form->rowCount() == porColuna) {
            form = new QFormLayout;
            lado->addLayout(form, 1);
        }
        CaixaPessoa(form, rotulosCampos[i], fonte, rotulosCampos[i + 1]);
        // The grid's heading is the box's caption without its final colon: "Contato:" becomes
        // "Contato", while "Nº Banco" stays whole.
        QString titulo = rotulosCampos[i];
        titulo.chop(titulo.endsWith(QLatin1Char(':')) ? 1 : 0);
        colunas << TDBGridColumn{rotulosCampos[i + 1], titulo};
    }
    v->addLayout(lado);
    v->addWidget(NavegadorPessoa(fonte, true, QStringLiteral("nav") + nome));
    grade = new TDBGrid(pagina);
    grade->setObjectName(QStringLiteral("DBGrid") + nome);
    grade->SetDataSource(fonte);
    // Rows are changed in the boxes above; the grid shows them and moves between them.
    grade->SetReadOnly(true);
    grade->Model()->SetColumns(colunas);
    v->addWidget(grade, 1);
    return pagina;
}

} // namespace talvex::registers
