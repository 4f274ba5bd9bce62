/*
 * Builds the sub-register, product-list, label and printout pages into the register's tab controls
 * and carries out their buttons. Each button is tied to an action name; AcaoSubCadastro and
 * AcaoProduto turn that name into a call on SubCadastros, then bring the button frame in line with
 * the list's state. Widgets are kept in hashes keyed by the enum's integer value, so later
 * handlers find the frame, grid or search box of a register without a member for each. The page
 * builders need SubCadastros, the tab controls and Dados to exist already, since they use them at
 * once. Printouts go through an installable interface, and exceptions caught in the handlers end
 * in erro, apart from one warning case in AcaoProduto.
 */
#include "data/tdm.h"
#include "host/familia_etq.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/frame_btns_crud.h"
#include "registers/etiquetas_produto.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_balanca.h"
#include "registers/frm_produto_dialogos.h"
#include "registers/frm_produto_satelites.h"
#include "registers/produto_dados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvex::registers {

// Declared here because paginasSubCadastro below builds its button rows with it.
Navegador fsNavegador(QWidget* pai, const QString& nome, const QStringList& botoes);

namespace {

// Decodes a literal as UTF-8, which the accented captions need: read as Latin-1, the "ç" of
// "Descrição" would become two wrong characters. Plain ASCII object and action names use
// fromLatin1 instead.
QString fpgS(const char* texto) {
    return QString::fromUtf8(texto);
}

struct ColunasPagina {
    SubCadastro s;
    QList<TDBGridColumn> colunas;
};

// Pairs each field name with its heading for the grid of one sub-register. A field name has to
// match the list's query, while the heading is free text.
QList<TDBGridColumn> fpgColunas(SubCadastro s) {
    switch (s) {
    case SubCadastro::Grupo: {
        QList<TDBGridColumn> c{{QStringLiteral("DESCRICAO"), fpgS("Descrição")},
                               {QStringLiteral("COD_BARRA_GRUPO"), fpgS("Código Barra")}};
        // The first sale price has no number in its field name but has one in its heading: i = 1
        // gives VALORF under "Venda 1", i = 2 gives VALORF2 under "Venda 2", and so on up to
        // VALORF6.
        for (int i = 1; i <= 6; ++i)
            c.append({i == 1 ? QStringLiteral("VALORF") : QStringLiteral("VALORF%1").arg(i),
                      QStringLiteral("Venda %1").arg(i)});
        c.append({QStringLiteral("VALOR_FINAL"), fpgS("Valor Final")});
        return c;
    }
    case SubCadastro::TipoRefeicao:
        return {{QStringLiteral("DESCRICAO_TIPOREF"), fpgS("Descrição")}};
    case SubCadastro::Precificacao:
        return {{QStringLiteral("tipo"), fpgS("Descrição")},
                {QStringLiteral("grupo"), fpgS("Tipo")},
                {QStringLiteral("qtde_max_selecao"), fpgS("Qtde Máxima")}};
    case SubCadastro::Bonificacao:
        return {{QStringLiteral("INDICE_MIN"), fpgS("% Mínimo")},
                {QStringLiteral("INDICE_MAX"), fpgS("% Máximo")},
                {QStringLiteral("P_DESCONTO"), fpgS("% Desconto")}};
    case SubCadastro::Fase:
        return {{QStringLiteral("DESCRICAO"), fpgS("Descrição")},
                {QStringLiteral("CalcComplemento"), fpgS("Complemento")}};
    case SubCadastro::Maquina:
        return {{QStringLiteral("DESCRICAO"), fpgS("Descrição")},
                {QStringLiteral("MODELO"), fpgS("Modelo")},
                {QStringLiteral("MARCA"), fpgS("Marca")},
                {QStringLiteral("ANO"), fpgS("Ano")}};
    // Of the registers that get a page, Classe, SubClasse and Familia end up here with the
    // description alone. A new register without its own case does too.
    default:
        return {{QStringLiteral("DESCRICAO"), fpgS("Descrição")}};
    }
}

// Decides which kind of button row a register gets. True puts a TFrameBtnsCRUD into
// FramesSubCadastro, false puts a Navegador into NavegadoresSubCadastro, so a register is found in
// one of the two hashes and not in the other.
bool fpgComFrame(SubCadastro s) {
    return s == SubCadastro::Grupo || s == SubCadastro::Precificacao || s == SubCadastro::Bonificacao ||
           s == SubCadastro::Fase || s == SubCadastro::Maquina;
}

// Brings a button frame in line with its dataset after an action. A null frame is normal: the
// callers look it up with QHash::value, which gives null for registers with a navigator and for
// the linked products.
void fpgEstadoFrame(TFrameBtnsCRUD* f, const TDataSet& d) {
    if (!f)
        return;
    // A closed dataset is shown as browsing, so the frame does not stay in an insert or edit state
    // when the list is not open.
    f->SetDataSetState(d.Active() ? d.State() : TDataSetState::dsBrowse);
    f->Timer1Timer();
}

} // namespace

// Adds one page per sub-register to PageControl1, in the order of the list below, which is also
// the tab order. Only widgets and connections are made here; the queries run when a page is shown
// or its search text changes.
void SatelitesProduto::paginasSubCadastro() {
    for (SubCadastro s : {SubCadastro::Grupo, SubCadastro::Classe, SubCadastro::SubClasse,
                          SubCadastro::Familia, SubCadastro::TipoRefeicao, SubCadastro::Precificacao,
                          SubCadastro::Bonificacao, SubCadastro::Fase, SubCadastro::Maquina}) {
        // The definition supplies the tab title and tells whether the register can be searched.
        const DefinicaoSubCadastro& d = SubCadastrosProduto::Definicao(s);
        // Created without a parent because addTab further down takes ownership of the page; its
        // child widgets go with it.
        auto* pagina = new QWidget;
        pagina->setObjectName(QStringLiteral("tsSub%1").arg(int(s)));
        auto* v = new QVBoxLayout(pagina);
        auto* topo = new QHBoxLayout;
        v->addLayout(topo);
        // A register whose definition has no search field gets no box and no entry in
        // PesquisaSubCadastro. The page handler at the end copes with that by searching for an
        // empty text.
        if (!d.Pesquisa.isEmpty()) {
            topo->addWidget(new QLabel(QStringLiteral("Pesquisar"), pagina));
            auto* e = new QLineEdit(pagina);
            e->setObjectName(QStringLiteral("edtPesquisarSub%1").arg(int(s)));
            topo->addWidget(e, 1);
            PesquisaSubCadastro.insert(int(s), e);
            // The list is searched again at each change of the text. The exception is caught
            // inside the lambda because Qt does not support exceptions leaving a slot.
            connect(e, &QLineEdit::textChanged, this, [this, s](const QString& t) {
                try {
                    SubCadastros->Pesquisar(s, t);
                } catch (const std::exception& ex) {
                    erro(ex);
                }
            });
        }
        if (fpgComFrame(s)) {
            auto* f = new TFrameBtnsCRUD(pagina);
            f->setObjectName(QStringLiteral("FrameSub%1").arg(int(s)));
            topo->addWidget(f);
            FramesSubCadastro.insert(int(s), f);
            // Ties each button to the action name AcaoSubCadastro compares against. The spelling
            // must match there exactly, since an unknown name matches no branch and does nothing.
            const std::pair<QToolButton*, const char*> acoes[] = {{f->spbAdicionar, "Adicionar"},
                                                                  {f->spbEditar, "Editar"},
                                                                  {f->spbSalvar, "Salvar"},
                                                                  {f->spbCancelar, "Cancelar"},
                                                                  {f->spbExcluir, "Excluir"}};
            for (const auto& [b, acao] : acoes)
                connect(b, &QToolButton::clicked, this,
                        [this, s, a = QString::fromLatin1(acao)] { AcaoSubCadastro(s, a); });
        } else {
            // The five buttons are asked for because each of them is connected below.
            Navegador n = fsNavegador(pagina, QStringLiteral("navSub%1").arg(int(s)),
                                      {"Incluir", "Excluir", "Alterar", "Salvar", "Cancelar"});
            topo->addWidget(n.Painel);
            NavegadoresSubCadastro.insert(int(s), n);
            // The navigator's own names differ from the action names: Incluir sends "Adicionar"
            // and Alterar sends "Editar". With that translation AcaoSubCadastro serves frames and
            // navigators alike.
            const std::pair<QPushButton*, const char*> acoes[] = {{n.Incluir, "Adicionar"},
                                                                  {n.Alterar, "Editar"},
                                                                  {n.Salvar, "Salvar"},
                                                                  {n.Cancelar, "Cancelar"},
                                                                  {n.Excluir, "Excluir"}};
            for (const auto& [b, acao] : acoes)
                connect(b, &QPushButton::clicked, this,
                        [this, s, a = QString::fromLatin1(acao)] { AcaoSubCadastro(s, a); });
        }
        // The grid reads straight from the register's data source, so whatever Pesquisar,
        // Adicionar or Excluir does to the list appears here without copying rows.
        auto* g = new TDBGrid(pagina);
        g->setObjectName(QStringLiteral("dbgSub%1").arg(int(s)));
        g->SetDataSource(SubCadastros->Fonte(s));
        g->Model()->SetColumns(fpgColunas(s));
        GradesSubCadastro.insert(int(s), g);
        // Pricing shares its page with a fixed note on the maximum quantity, the grid taking three
        // parts of the width and the note one. The other registers give the grid the whole width.
        if (s == SubCadastro::Precificacao) {
            auto* h = new QHBoxLayout;
            h->addWidget(g, 3);
            auto* memo = new QPlainTextEdit(pagina);
            memo->setReadOnly(true);
            memo->setPlainText(
                fpgS("Qtde Máxima:\n0 = Permiti selecionar todos os itens disponíveis do mesmo "
                     "tipo.\nQualquer valor maior que 0 = Permiti selecionar até atingir a qtde "
                     "máxima."));
            h->addWidget(memo, 1);
            v->addLayout(h, 1);
        } else {
            v->addWidget(g, 1);
        }
        // The page has to be in this hash, as the handler below finds the register to open by
        // looking for the current widget in it.
        PaginasSubCadastro.insert(int(s), pagina);
        m_tela.PageControl1->addTab(pagina, d.Pagina);
    }
    // The lists open when their page comes up.
    connect(m_tela.PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        for (auto i = PaginasSubCadastro.cbegin(); i != PaginasSubCadastro.cend(); ++i)
            if (i.value() == m_tela.PageControl1->currentWidget()) {
                const auto s = SubCadastro(i.key());
                // Null for a register without a search box. Where there is one, its text is used
                // again, so a filter typed earlier still holds when the user returns to the page.
                const QLineEdit* e = PesquisaSubCadastro.value(i.key());
                try {
                    SubCadastros->Pesquisar(s, e ? e->text() : QString());
                } catch (const std::exception& ex) {
                    erro(ex);
                }
            }
    });
}

// Runs one action on a sub-register for both kinds of button row. Whether it succeeds or throws,
// the frame is refreshed afterwards from the list's actual state, so a failed save leaves the
// buttons showing the state the dataset is really in.
void SatelitesProduto::AcaoSubCadastro(SubCadastro s, const QString& acao) {
    try {
        if (acao == QLatin1String("Adicionar")) {
            SubCadastros->Adicionar(s);
        } else if (acao == QLatin1String("Editar")) {
            SubCadastros->Editar(s);
        } else if (acao == QLatin1String("Salvar")) {
            SubCadastros->Salvar(s);
        } else if (acao == QLatin1String("Cancelar")) {
            SubCadastros->Cancelar(s);
        } else if (acao == QLatin1String("Excluir")) {
            TDBQuery& q = SubCadastros->Lista(s);
            // The order matters: the question is asked only when the list is open and has a row,
            // and the deletion runs only on "Yes".
            if (q.Active() && !q.IsEmpty() &&
                MessageDlg(fpgS("ATENÇÃO: Confirma exclusão?"), mtConfirmation, mbYesNo, 0) == mrYes)
                SubCadastros->Excluir(s);
        }
    } catch (const std::exception& e) {
        erro(e);
    }
    // Does nothing for registers with a navigator, which have no frame in the hash.
    fpgEstadoFrame(FramesSubCadastro.value(int(s)), SubCadastros->Lista(s));
    // After an add or edit the cursor goes to the grid, where the values are typed.
    if (acao == QLatin1String("Adicionar") || acao == QLatin1String("Editar"))
        if (TDBGrid* g = GradesSubCadastro.value(int(s)))
            g->setFocus();
}

// --- the record's lists ------------------------------------------------------------------------------------

void SatelitesProduto::paginasProduto() {
    // One row per list of the current product. The pagina column holds the address of the member
    // that receives the new page, which lets one loop fill four different members; frame tells
    // whether the list can be edited here.
    const struct {
        ListaProduto l;
        const char* titulo;
        const char* nome;
        QWidget** pagina;
        QList<TDBGridColumn> colunas;
        bool frame;
    } paginas[] = {
        {ListaProduto::Precificacao,
         "Precificação",
         "tsPrecificacaoProduto",
         &tsPrecificacaoProduto,
         {{QStringLiteral("tipo"), fpgS("Descrição")}, {QStringLiteral("valor"), fpgS("Valor")}},
         true},
        {ListaProduto::Fases,
         "Fases de Fabricação",
         "tsFasesProduto",
         &tsFasesProduto,
         {{QStringLiteral("DESCRICAO"), fpgS("Descrição")}, {QStringLiteral("P_INDICE"), fpgS("Índice %")}},
         true},
        {ListaProduto::Maquinas,
         "Máquinas",
         "tsMaquinasProduto",
         &tsMaquinasProduto,
         {{QStringLiteral("DESCRICAO"), fpgS("Descrição")}, {QStringLiteral("MODELO"), fpgS("Modelo")}},
         true},
        {ListaProduto::Vinculados,
         "Produtos Vinculados",
         "tsVinculados",
         &tsVinculados,
         {{QStringLiteral("COD_PROD_FORN"), fpgS("Código Prod. Forn.")},
          {QStringLiteral("CNPJ_CPF"), fpgS("CNPJ/CPF")},
          {QStringLiteral("RazaoSocial"), fpgS("Razao Social")}},
         false},
    };
    for (const auto& p : paginas) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QString::fromLatin1(p.nome));
        *p.pagina = pagina;
        auto* v = new QVBoxLayout(pagina);
        // The linked products have no buttons and no entry in FramesProduto.
        if (p.frame) {
            auto* topo = new QHBoxLayout;
            v->addLayout(topo);
            // Phases and machines are picked from a combo box that lists their sub-register. It
            // stays empty here and is filled when the page is shown.
            if (p.l == ListaProduto::Fases || p.l == ListaProduto::Maquinas) {
                const bool fase = p.l == ListaProduto::Fases;
                topo->addWidget(new QLabel(fase ? fpgS("Fase de Fabricação") : fpgS("Máquina"), pagina));
                auto* c = new QComboBox(pagina);
                c->setObjectName(fase ? QStringLiteral("cbxFase") : QStringLiteral("cbxMaquina"));
                topo->addWidget(c, 1);
                (fase ? cbxFase : cbxMaquina) = c;
                // Uses activated, which Qt emits for a choice by the user and not for changes made
                // by code, so refilling the box does not pick anything. The list kind is copied
                // into the lambda because p is gone once this function returns.
                connect(c, &QComboBox::activated, this, [this, l = p.l, c](int i) {
                    try {
                        // The item's data is the code stored with it when the box was filled, not
                        // its position in the box.
                        SubCadastros->Escolher(l, c->itemData(i).toInt());
                    } catch (const std::exception& e) {
                        erro(e);
                    }
                });
            }
            auto* f = new TFrameBtnsCRUD(pagina);
            f->setObjectName(QStringLiteral("FrameProduto%1").arg(int(p.l)));
            topo->addWidget(f);
            FramesProduto.insert(int(p.l), f);
            const std::pair<QToolButton*, const char*> acoes[] = {{f->spbAdicionar, "Adicionar"},
                                                                  {f->spbEditar, "Editar"},
                                                                  {f->spbSalvar, "Salvar"},
                                                                  {f->spbCancelar, "Cancelar"},
                                                                  {f->spbExcluir, "Excluir"}};
            for (const auto& [b, acao] : acoes)
                connect(b, &QToolButton::clicked, this,
                        [this, l = p.l, a = QString::fromLatin1(acao)] { AcaoProduto(l, a); });
        }
        // The data source here belongs to the product's own list, chosen by ListaProduto, and not
        // to the sub-register of the same subject.
        auto* g = new TDBGrid(pagina);
        g->setObjectName(QStringLiteral("dbgProduto%1").arg(int(p.l)));
        g->SetDataSource(SubCadastros->Fonte(p.l));
        g->Model()->SetColumns(p.colunas);
        // Without buttons there is no way to save or cancel from this page, so typing in the grid
        // is turned off.
        if (!p.frame)
            g->SetReadOnly(true);
        GradesProduto.insert(int(p.l), g);
        v->addWidget(g, 1);
        m_tela.PageControl2->addTab(pagina, fpgS(p.titulo));
    }
    // Reloads what a page depends on each time it comes up, so phases or machines added in the
    // sub-registers meanwhile can be chosen. PaginaMostrada comes last, after the combo box or
    // pricing types are ready.
    connect(m_tela.PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        QWidget* w = m_tela.PageControl2->currentWidget();
        if (w == tsFasesProduto || w == tsMaquinasProduto) {
            const bool fase = w == tsFasesProduto;
            QComboBox* c = fase ? cbxFase : cbxMaquina;
            const SubCadastro s = fase ? SubCadastro::Fase : SubCadastro::Maquina;
            try {
                // Searched without a text, so the box does not inherit what was typed in the
                // sub-register's search field. If it fails, the error is shown and the box is
                // still rebuilt from the list as it stands.
                SubCadastros->Pesquisar(s);
            } catch (const std::exception& e) {
                erro(e);
            }
            // Keeps the box from sending signals while it is emptied, filled and reset.
            const QSignalBlocker b(c);
            c->clear();
            const TDBQuery& q = SubCadastros->Lista(s);
            // Reads by row index, without moving the list's current record. A closed list ends the
            // loop at once and leaves the box empty.
            for (int i = 0; q.Active() && i < q.RecordCount(); ++i) {
                QString texto = q.ValueAt(i, QStringLiteral("DESCRICAO")).toString().trimmed();
                // Phases can share a description, so the complement is added when there is one:
                // "Corte" with complement "Manual" reads "Corte - Manual", and with an empty
                // complement just "Corte".
                if (fase && !q.ValueAt(i, QStringLiteral("COMPLEMENTO")).toString().isEmpty())
                    texto += QStringLiteral(" - ") + q.ValueAt(i, QStringLiteral("COMPLEMENTO")).toString();
                // The code goes in as item data, which the activated handler passes on to
                // Escolher.
                c->addItem(texto,
                           q.ValueAt(i, fase ? QStringLiteral("CODFASE") : QStringLiteral("CODMAQUINA")));
            }
            // Qt selects the first item added to an empty box, which would look like a choice
            // already made; -1 shows none.
            c->setCurrentIndex(-1);
        }
        // Opens the list of pricing types, which adding a price to the product needs.
        if (w == tsPrecificacaoProduto) {
            try {
                SubCadastros->Pesquisar(SubCadastro::Precificacao);
            } catch (const std::exception& e) {
                erro(e);
            }
        }
        PaginaMostrada(w);
    });
}

// Counterpart of AcaoSubCadastro for the product's own lists. Pricing takes separate calls for
// adding, saving and deleting, and adds through a dialog; editing and cancelling are the same for
// every list.
void SatelitesProduto::AcaoProduto(ListaProduto l, const QString& acao) {
    const bool precificacao = l == ListaProduto::Precificacao;
    try {
        if (acao == QLatin1String("Adicionar")) {
            if (precificacao) {
                // The new pricing is started before the dialog opens. If this throws, the dialog
                // does not appear and the message is shown instead.
                SubCadastros->AdicionarPrecificacao();
                if (!SubCadastros->Lista(SubCadastro::Precificacao).Active())
                    SubCadastros->Pesquisar(SubCadastro::Precificacao);
                // An installed function replaces the built-in dialog. Without one the dialog runs
                // modally, so the frame is refreshed only after it has closed.
                if (AbrirProdPrec) {
                    AbrirProdPrec(m_tela);
                } else {
                    TFrmProdPrec dialogo(&m_tela, &m_tela);
                    dialogo.exec();
                }
            } else {
                SubCadastros->AdicionarLinha(l);
            }
        } else if (acao == QLatin1String("Editar")) {
            SubCadastros->EditarLinha(l);
        } else if (acao == QLatin1String("Salvar")) {
            // Saving a price has its own call; the other lists share SalvarLinha.
            precificacao ? SubCadastros->SalvarPrecificacao() : SubCadastros->SalvarLinha(l);
        } else if (acao == QLatin1String("Cancelar")) {
            SubCadastros->CancelarLinha(l);
        } else if (acao == QLatin1String("Excluir")) {
            TDBQuery& q = SubCadastros->Lista(l);
            // As in the sub-registers, an empty or closed list asks nothing and deletes nothing.
            if (q.Active() && !q.IsEmpty() &&
                MessageDlg(fpgS("ATENÇÃO: Confirma exclusão?"), mtConfirmation, mbYesNo, 0) == mrYes)
                precificacao ? SubCadastros->ExcluirPrecificacao() : SubCadastros->ExcluirLinha(l);
        }
    } catch (const ERegistroProduto& e) {
        // When a price is saved, an exception flagged as a warning is shown in a plain "Atenção"
        // box; other cases go to erro. This handler must stay ahead of the std::exception one,
        // which would otherwise catch it first and lose the flag.
        if (precificacao && e.Aviso && acao == QLatin1String("Salvar"))
            ApplicationMessageBox(e.Message(), fpgS("Atenção"), MB_OK);
        else
            erro(e);
    } catch (const std::exception& e) {
        erro(e);
    }
    // For the linked products the lookup gives null and nothing is refreshed.
    fpgEstadoFrame(FramesProduto.value(int(l)), SubCadastros->Lista(l));
}

// --- labels and printouts ---------------------------------------------------------------------------------

void SatelitesProduto::caixaEtiquetas() {
    // Taken over once, while the page is built. EtiquetasClick reads this member and not Config,
    // so a change of settings has to be made here to affect printing.
    Etiquetas = m_tela.Dados->Config.Etiquetas;
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsEtiquetas"));
    auto* h = new QHBoxLayout(pagina);
    // Adds a caption and a narrow field to the row and returns the field, so the call can store it
    // in its member.
    const auto rotulado = [&](const char* rotulo, const char* nome) {
        h->addWidget(new QLabel(fpgS(rotulo), pagina));
        auto* e = new QLineEdit(pagina);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(60);
        h->addWidget(e);
        return e;
    };
    edtQtdeEtiquetas = rotulado("Qtde Etiquetas:", "edtQtdeEtiquetas");
    edtSaltos = rotulado("N° Saltos:", "edtSaltos");
    chkTermica = new QCheckBox(fpgS("Térmica"), pagina);
    chkTermica->setObjectName(QStringLiteral("chkTermica"));
    // Only the starting value comes from the settings; the user can switch the kind of label
    // before each print.
    chkTermica->setChecked(m_tela.Dados->Config.EtiquetaTermicaPadrao);
    h->addWidget(chkTermica);
    btnEtiquetas = new QPushButton(fpgS("&Etiquetas"), pagina);
    btnEtiquetas->setObjectName(QStringLiteral("btnEtiquetas"));
    h->addWidget(btnEtiquetas);
    btnBalanca = new QPushButton(fpgS("&Balança"), pagina);
    btnBalanca->setObjectName(QStringLiteral("btnBalanca"));
    h->addWidget(btnBalanca);
    h->addStretch(1);
    m_tela.PageControlRodape->addTab(pagina, QStringLiteral("Etiquetas"));
    // Only the digits of the count remain when the field is left.
    connect(edtQtdeEtiquetas, &QLineEdit::editingFinished, this, [this] {
        // "12 un" becomes "12" and "abc" becomes an empty text. setText does not emit
        // editingFinished, so this does not call itself again.
        QString d;
        for (QChar c : edtQtdeEtiquetas->text())
            if (c.isDigit())
                d += c;
        edtQtdeEtiquetas->setText(d);
    });

    auto* relatorios = new QWidget;
    relatorios->setObjectName(QStringLiteral("tsRelatorios"));
    auto* g = new QGridLayout(relatorios);
    const auto marca = [&](const char* texto, const char* nome, bool marcada, int linha, int coluna) {
        auto* c = new QCheckBox(fpgS(texto), relatorios);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        g->addWidget(c, linha, coluna);
        return c;
    };
    // The grid rows group the options by printout: row 0 goes to the product report, row 1 to the
    // price report per UF and row 2 to the price table. The report button serves rows 0 and 1, and
    // Config.TabelaPrecosL1 decides which of them counts.
    chkRelOcultarCustos = marca("&Ocultar Custos", "chkRelOcultarCustos", false, 0, 0);
    chkRelOcultarEstoque = marca("&Ocultar Estoque", "chkRelOcultarEstoque", false, 0, 1);
    chkTabelaMarketing = marca("&Tabela Marketing", "chkTabelaMarketing", false, 0, 2);
    chkComissoes = marca("&Comissões", "chkComissoes", false, 0, 3);
    chkEstoqueLocalidade = marca("&Estoque Localidade", "chkEstoqueLocalidade", false, 0, 4);
    chkValorRevenda = marca("Valor Revenda", "chkValorRevenda", true, 1, 0);
    chkValorRevProm = marca("Valor Rev. Prom.", "chkValorRevProm", true, 1, 1);
    chkValorConsumo = marca("Valor Consumo", "chkValorConsumo", false, 1, 2);
    chkValorConsProm = marca("Valor Cons. Prom.", "chkValorConsProm", true, 1, 3);
    chkExibirSemST = marca("Exibir Valor Sem ST", "chkExibirSemST", false, 2, 0);
    chkExibirPrazo = marca("Exibir Valor Prazo", "chkExibirPrazo", false, 2, 1);
    btnRelatorio = new QPushButton(fpgS("&Relatório"), relatorios);
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    g->addWidget(btnRelatorio, 0, 5);
    btnTabelaPrecos = new QPushButton(fpgS("&Tabela de Preços"), relatorios);
    btnTabelaPrecos->setObjectName(QStringLiteral("btnTabelaPrecos"));
    g->addWidget(btnTabelaPrecos, 2, 5);
    m_tela.PageControlRodape->addTab(relatorios, fpgS("Relatórios"));

    connect(btnEtiquetas, &QPushButton::clicked, this, [this] { EtiquetasClick(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { RelatorioClick(); });
    connect(btnTabelaPrecos, &QPushButton::clicked, this, [this] { TabelaPrecosClick(); });
    connect(btnBalanca, &QPushButton::clicked, this, [this] { BalancaClick(); });
}

namespace {

// Fetches the installed printouts or throws, so callers can use the result without a null test.
// They call it inside their try block, which turns a missing installation into a message. The
// shared pointer keeps the object alive while the printout runs.
std::shared_ptr<IImpressosProduto> fpgImpressos() {
    std::shared_ptr<IImpressosProduto> i = ImpressosProduto();
    if (!i)
        throw ERUVeException(fpgS("Os relatórios de produtos não estão instalados nesta versão."));
    return i;
}

} // namespace

// Prints labels in one of two ways. The thermal way sends every row selected in the grid straight
// to the label printer; the sheet way stores a batch for the current product alone and prints it
// through the installed printouts.
void SatelitesProduto::EtiquetasClick() {
    TDBQuery& p = m_tela.Dados->Produto();
    try {
        if (chkTermica->isChecked()) {
            QList<ProdutoEtiqueta> produtos;
            // The rows are copied into plain values first, so printing no longer depends on the
            // query's position.
            for (int linha : m_tela.dbgProdutos->Model()->SelectedRows())
                produtos << ProdutoEtiqueta::DaLinha(p, linha);
            auto* familia = talvex::host::DaExecucao<talvex::host::FamiliaETQ>();
            // A printer set on this object comes first, then the one of the running FamiliaETQ;
            // with neither, etq is null.
            TRUVeETQ* etq = Etiquetadora ? Etiquetadora : (familia ? familia->RUVeETQ.get() : nullptr);
            // A missing printer is reported only when something is selected, so an empty selection
            // gets its own message below. Together the two tests guarantee that etq is not null
            // when it is dereferenced.
            if (!etq && !produtos.isEmpty())
                throw ERUVeException(fpgS("A impressora de etiquetas não está configurada."));
            p.DisableControls();
            // Enables the controls again on every way out, return or exception. On an exception
            // that happens before the catch block runs, so the grid is live again when the message
            // appears.
            struct Liberar {
                TDBQuery& q;
                ~Liberar() { q.EnableControls(); }
            } liberar{p};
            if (produtos.isEmpty())
                throw ERUVeException(fpgS("Selecione um ou mais produtos!"));
            ImprimirEtiquetasTermicas(*etq, produtos, edtQtdeEtiquetas->text(), Etiquetas);
            return;
        }
        if (!p.Active() || p.IsEmpty())
            throw ERUVeException(fpgS("Selecione um produto!"));
        // RecNo counts from 1 and DaLinha takes a row index from 0, so the first record, RecNo 1,
        // is row 0.
        GerarLoteEtiquetas(m_tela.Dados->Conexao(), ProdutoEtiqueta::DaLinha(p, p.RecNo() - 1),
                           edtSaltos->text(), edtQtdeEtiquetas->text());
        // Cleared as soon as the batch is generated, so the next batch does not start with the
        // same skips. This holds even if the printing below fails.
        edtSaltos->clear();
        auto impressos = fpgImpressos();
        // A local query, so the printout must be finished with it when EtiquetasFolha returns.
        TDBQuery lote(&m_tela.Dados->Conexao());
        AbrirLoteEtiquetas(lote);
        impressos->EtiquetasFolha(Etiquetas.Layout, lote);
    } catch (const std::exception& e) {
        erro(e);
    }
}

// Prints one of two reports, chosen by Config.TabelaPrecosL1: prices per UF, which respects the
// rows selected in the grid, or the general product report, which is handed the product query as
// it stands.
void SatelitesProduto::RelatorioClick() {
    TDBQuery& p = m_tela.Dados->Produto();
    try {
        // Fetched first, so a missing installation is reported before codes are gathered or
        // controls disabled.
        auto impressos = fpgImpressos();
        if (m_tela.Dados->Config.TabelaPrecosL1) {
            const QList<int> codigos =
                m_tela.Dados->AcumularCodigo(m_tela.dbgProdutos->Model()->SelectedRows());
            // The gathered codes count only when rows are selected. With no selection the list is
            // emptied on purpose, which below means the whole product query and not a chosen few.
            const QList<int> selecionados =
                m_tela.dbgProdutos->Model()->SelectedRows().isEmpty() ? QList<int>() : codigos;
            const OpcoesPrecosPorUF o = OpcoesPrecosPorUF::Montar(
                m_tela.cbxUF->currentText(), chkValorRevenda->isChecked(), chkValorRevProm->isChecked(),
                chkValorConsumo->isChecked(), chkValorConsProm->isChecked(), selecionados);
            p.DisableControls();
            // Same guard as in EtiquetasClick: the controls come back even if the report throws.
            struct Liberar {
                TDBQuery& q;
                ~Liberar() { q.EnableControls(); }
            } liberar{p};
            if (selecionados.isEmpty()) {
                impressos->RelatorioPrecosPorUF(o, p);
            } else {
                // Selected products are read through a query of their own, leaving the register's
                // query and its filter untouched. It is closed by its destructor before the guard
                // enables the controls.
                TDBQuery q(&m_tela.Dados->Conexao());
                AbrirProdutosSelecionados(q, selecionados);
                impressos->RelatorioPrecosPorUF(o, q);
            }
            return;
        }
        OpcoesRelatorioProduto o;
        o.OcultarCustos = chkRelOcultarCustos->isChecked();
        o.OcultarEstoque = chkRelOcultarEstoque->isChecked();
        o.TabelaMarketing = chkTabelaMarketing->isChecked();
        o.Comissoes = chkComissoes->isChecked();
        o.EstoqueLocalidade = chkEstoqueLocalidade->isChecked();
        impressos->RelatorioProdutos(o, p);
    } catch (const std::exception& e) {
        erro(e);
    }
}

// Works on the register's product query; the two boxes of the last row are its only options. The
// returned pointer is a temporary, which lives until the call has finished.
void SatelitesProduto::TabelaPrecosClick() {
    try {
        fpgImpressos()->TabelaPrecos(chkExibirSemST->isChecked(), chkExibirPrazo->isChecked(),
                                     m_tela.Dados->Produto());
    } catch (const std::exception& e) {
        erro(e);
    }
}

// Without an installed function there is no scale dialog to open, and the user is told that the
// configuration file is not loaded.
void SatelitesProduto::BalancaClick() {
    if (AbrirBalanca) {
        AbrirBalanca(m_tela);
        return;
    }
    ShowMessage(fpgS("Arquivo de configuração não carregado."));
}

// Handles two events for which no signal is connected: focus entering the location box and a
// double click on the picture, for which QLabel has no signal. It sees events only from widgets
// that have this object installed as their event filter.
bool SatelitesProduto::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbxLocalidade && event->type() == QEvent::FocusIn) {
        // Entering "Localidade" clears it: every location matches until one is chosen.
        cbxLocalidade->setCurrentIndex(-1);
    } else if (watched == imgImagem && event->type() == QEvent::MouseButtonDblClick) {
        // The double click is used up here. The focus event instead goes on to the base class, so
        // the location box still receives its focus normally.
        AbrirImagem();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace talvex::registers
