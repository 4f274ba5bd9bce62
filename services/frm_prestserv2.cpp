/*
 * Builds two rental layouts on top of the standard service order screen, the second extending the
 * first. The constructors hide or rename inherited widgets, add bound fields, tabs and output
 * controls, and rely on a fixed order of steps because later ones use widgets made by earlier
 * ones. Afterwards control comes in through two paths: focus and show events in the eventFilter
 * chain, which call the order data's rules, and button clicks, which go through fatura to produce
 * or send a document. Both paths usually end in AtualizarTela, which redraws from the shared
 * Dados() object. The member m_layoutSaida tells the shared output code which of the two layouts
 * it is serving.
 */
#include "services/frm_prestserv2.h"

#include "data/tdm.h"
#include "platform/base/format_settings.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/prestserv_fatura.h"
#include "services/telas_servicos_comuns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::services::PrestServDados;
using talvex::ui::tela::campo;
using talvex::ui::tela::protegido;

// The order of the steps matters. ocultarPartesPadrao searches labels by caption, so it runs
// before the rental header adds labels of its own. montarEntradaLocacao installs filters on
// DBEdit3 and DBEditCEP, which the header and the building site tab create. montarSaidasLocacao
// connects the double click of DBGridParcelas, so that grid has to exist by then.
TfrmPrestServ2::TfrmPrestServ2(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                               QWidget* parent)
    : Tfrmprestserv(base, sessao, parent) {
    // The derived constructor sets this name again, so a TfrmPrestServ4 ends up as frmprestserv4.
    setObjectName(QStringLiteral("frmprestserv2"));
    // The rental layouts print and send through outputs of their own.
    OcultarImpressao();
    Dados().UsarLocacao();
    ocultarPartesPadrao();
    montarCabecalhoLocacao();
    montarAbaObra();
    montarEntradaLocacao();
    montarFinanceiroRenovacao();
    montarSaidasLocacao();
    // Shown: the gateway is asked whether it is connected.
    installEventFilter(this);
    // Virtual calls made while this constructor runs do not reach TfrmPrestServ4; the qualified
    // name says so openly. The derived constructor makes its own refresh once its widgets exist.
    TfrmPrestServ2::AtualizarTela();
}

// What the rental layout does not have, and its order search.
void TfrmPrestServ2::ocultarPartesPadrao() {
    // What the rental layout does not have.
    for (QWidget* w :
         {static_cast<QWidget*>(MaskEditPLACA), static_cast<QWidget*>(DBLookupComboBox3),
          static_cast<QWidget*>(DBEdit9), static_cast<QWidget*>(DBCheckBoxTROCA_OLEO),
          static_cast<QWidget*>(DBLCBMec), static_cast<QWidget*>(DBEditMec), static_cast<QWidget*>(Edit1),
          static_cast<QWidget*>(rbV2), static_cast<QWidget*>(rbV3), static_cast<QWidget*>(DBEditLote)})
        w->hide();
    bool renomeado = false;
    // Labels are found by their exact caption at any depth, so a caption changed on the standard
    // screen simply stops matching here and the label stays visible. The flag limits the renaming
    // to the first "N° OS:" found; the second keeps its text.
    for (QLabel* l : findChildren<QLabel*>())
        if (QStringList{QStringLiteral("Busca p/ Placa:"), QStringLiteral("Modelo (F1- Cadastro):"),
                        QStringLiteral("KM:"), QStringLiteral("C. Fun.:"),
                        QStringLiteral("Mecânico Responsável:"), QStringLiteral("Nº NFSe:"),
                        QStringLiteral("Nº Lote:")}
                .contains(l->text()))
            l->hide();
        else if (l->text() == QStringLiteral("N° OS:") && !renomeado) {
            // The command row's search box (created first); the header keeps its order number.
            l->setText(QStringLiteral("Número:"));
            renomeado = true;
        }
    if (rbV2->parentWidget())
        rbV2->parentWidget()->hide();
    // "Nota Fiscal de Serviços": no batch number and no "Local da Prestação" group.
    AbaNFSeCom(false, false);
    rgConsulta = new QComboBox(this);
    rgConsulta->setObjectName(QStringLiteral("rgConsulta"));
    // The position of each entry is its meaning: the search in eventFilter casts the current index
    // to TConsultaOS, so "NFSe" at index 1 searches with the enum value 1. Entries and enum have
    // to keep the same order.
    rgConsulta->addItems({QStringLiteral("Ordem Serviço"), QStringLiteral("NFSe"), QStringLiteral("Fatura")});
    rgConsulta->setToolTip(QStringLiteral("Consulta"));
    LinhaComandos->insertWidget(LinhaComandos->indexOf(Edit2) + 1, rgConsulta);
}

// The rental header, below the standard one.
void TfrmPrestServ2::montarCabecalhoLocacao() {
    TDataSource* os = &Dados().FontePrestServ();
    // The grid starts without a parent. Its widgets are already children of the screen, and
    // insertLayout at the end gives the grid itself to the screen's vertical layout, which then
    // owns it. That cast needs the screen's layout to be a QVBoxLayout, and the index 2 places the
    // rental header among the rows already there.
    auto* g = new QGridLayout;
    const auto rotulo = [&](const QString& t, int lin, int col) {
        g->addWidget(new QLabel(t, this), lin, col);
    };
    rotulo(QStringLiteral("Tipo de O.S.:"), 0, 0);
    DBComboBoxTipoOS = new TDBComboBox(this);
    DBComboBoxTipoOS->setObjectName(QStringLiteral("DBComboBoxTipoOS"));
    DBComboBoxTipoOS->addItems({QStringLiteral("LOCAÇÃO"), QStringLiteral("MANUTENÇÃO CLIENTE"),
                                QStringLiteral("MANUTENÇÃO EMPRESA"), QStringLiteral("OUTROS"),
                                QStringLiteral("EMISSÃO NFSE")});
    DBComboBoxTipoOS->SetDataSource(os);
    DBComboBoxTipoOS->SetDataField(QStringLiteral("TIPO_OS"));
    g->addWidget(DBComboBoxTipoOS, 0, 1);
    rotulo(QStringLiteral("Data/Hora Solicitação:"), 0, 2);
    DBEdit11 = campo(this, os, "DATA_SOLICITACAO", "DBEdit11");
    g->addWidget(DBEdit11, 0, 3);
    rotulo(QStringLiteral("Prev. Entrega:"), 0, 4);
    DBEdit3 = campo(this, os, "DATAPREVENTREGA", "DBEdit3");
    g->addWidget(DBEdit3, 0, 5);
    rotulo(QStringLiteral("Fatura Nº:"), 1, 0);
    // The object name DBEdit9 is used here for the invoice number, while the inherited member
    // DBEdit9 is a different widget that ocultarPartesPadrao hides. Code that looks widgets up by
    // object name should keep the two apart.
    DBEditFatura = campo(this, os, "N_FATURA", "DBEdit9", true);
    g->addWidget(DBEditFatura, 1, 1);
    rotulo(QStringLiteral("Data Fatura:"), 1, 2);
    DBEdit31 = campo(this, os, "DATA_FATURA", "DBEdit31", true);
    g->addWidget(DBEdit31, 1, 3);
    rotulo(QStringLiteral("Observações:"), 1, 4);
    DBEdit32 = campo(this, os, "OBS_OS", "DBEdit32");
    g->addWidget(DBEdit32, 1, 5);
    static_cast<QVBoxLayout*>(layout())->insertLayout(2, g);
}

// The building site.
void TfrmPrestServ2::montarAbaObra() {
    auto& d = Dados();
    TDataSource* os = &d.FontePrestServ();
    TabObra = new QWidget(this);
    auto* go = new QGridLayout(TabObra);
    int l = 0;
    // Adds one captioned row and moves the row counter on. The edit is returned through the
    // reference parameter, so the member passed in is set by the call. The four address rows take
    // 0 to 3, the city is placed by hand on row 4, the postal code takes row 5, and the stretch
    // goes to row 6.
    const auto linha = [&](const QString& t, TDBEdit*& e, const char* coluna, const char* nome) {
        go->addWidget(new QLabel(t, TabObra), l, 0);
        e = campo(TabObra, os, coluna, nome);
        talvex::ui::tela::emMaiusculas(e);
        go->addWidget(e, l++, 1, 1, 3);
    };
    linha(QStringLiteral("Logradouro:"), DBEditRua, "RUA", "DBEditRua");
    linha(QStringLiteral("N°:"), DBEditNumero, "NUMERO", "DBEditNumero");
    linha(QStringLiteral("Complemento:"), DBEditComplemento, "COMPLEMENTO", "DBEditComplemento");
    linha(QStringLiteral("Bairro:"), DBEditBairro, "BAIRRO", "DBEditBairro");
    go->addWidget(new QLabel(QStringLiteral("Cód. Cidade:"), TabObra), l, 0);
    DBEditCodCidade = campo(TabObra, os, "CODCIDADE", "DBEditCodCidade");
    go->addWidget(DBEditCodCidade, l, 1);
    // Bound to the same CODCIDADE column as the code edit beside it, so both stand for one value
    // of the order. The row counter moves on here and not at the code edit, because the two share
    // a row.
    DBLookupComboBoxCidade = talvex::ui::tela::lista(TabObra, os, "CODCIDADE", &d.FonteCidades(), "CODCIDADE",
                                                     "DESCRICAO;UF", "DBLookupComboBoxCidade");
    go->addWidget(DBLookupComboBoxCidade, l++, 2, 1, 2);
    linha(QStringLiteral("CEP:"), DBEditCEP, "CEP", "DBEditCEP");
    go->setRowStretch(l, 1);
    PageControl->addTab(TabObra, QStringLiteral("Informações da Obra"));
}

// The row entry's rental value, after the unit price; the product rows with their rental figures.
void TfrmPrestServ2::montarEntradaLocacao() {
    // The entry row has no member of its own, so it is recognised as the horizontal layout that
    // directly holds EditValor. If none is found, EditVlrLocacao is not created; eventFilter tests
    // the pointer for null before using it.
    for (int i = 0; i < layout()->count(); ++i)
        if (auto* entrada = qobject_cast<QHBoxLayout*>(layout()->itemAt(i)->layout());
            entrada && entrada->indexOf(EditValor) >= 0) {
            EditVlrLocacao = new QLineEdit(this);
            EditVlrLocacao->setObjectName(QStringLiteral("EditVlrLocacao"));
            EditVlrLocacao->setMaximumWidth(90);
            EditVlrLocacao->installEventFilter(this);
            // Positions are counted from EditValor: if it sits at 5, the caption goes to 6 and the
            // new edit to 7, which keeps the pair together whatever follows.
            const int k = entrada->indexOf(EditValor) + 1;
            entrada->insertWidget(k, new QLabel(QStringLiteral("Valor Locação:"), this));
            entrada->insertWidget(k + 1, EditVlrLocacao);
            break;
        }

    // Product rows with their rental figures.
    DBGrid1->Model()->SetColumns(talvex::services::tela::colunasLocacao(QStringLiteral("DescProduto")));
    // Lets the order data bring a tab to the front by its caption without knowing the widgets. A
    // caption that matches no tab leaves the current page as it is.
    Dados().OnMostrarAba = [this](const QString& aba) {
        for (int i = 0; i < PageControl->count(); ++i)
            if (PageControl->tabText(i) == aba)
                PageControl->setCurrentIndex(i);
    };
    // Entering or leaving these two fields triggers rules of the order data; eventFilter gets
    // their focus events through this installation.
    for (QWidget* w : {static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBEditCEP)})
        w->installEventFilter(this);
}

// The output row under the command row: what to produce and the three buttons of one handler.
void TfrmPrestServ2::montarSaidasLocacao() {
    PainelSaida = new QWidget(this);
    PainelSaida->setObjectName(QStringLiteral("PainelSaida"));
    auto* saida = new QHBoxLayout(PainelSaida);
    saida->setContentsMargins(0, 0, 0, 0);
    saida->addWidget(new QLabel(QStringLiteral("Relatório:"), PainelSaida));
    rgRelatorio = new QComboBox(PainelSaida);
    rgRelatorio->setObjectName(QStringLiteral("rgRelatorio"));
    // The index is cast to PrestServFatura::TRelatorio in BitBtn1Click, so these entries have to
    // follow the order of that enum.
    rgRelatorio->addItems({QStringLiteral("Ordem Serviço"), QStringLiteral("Devolução"),
                           QStringLiteral("Nota Fatura"), QStringLiteral("Contrato")});
    rgRelatorio->setToolTip(QStringLiteral("Relatório"));
    saida->addWidget(rgRelatorio);
    // From here the inherited pointers CheckBoxDup, BitBtn1 and BitBtnEMAIL refer to this panel's
    // widgets, not to those of the standard printing row. fatura reads the check box through this
    // pointer.
    CheckBoxDup = new QCheckBox(QStringLiteral("Promi&ssória"), PainelSaida);
    CheckBoxDup->setObjectName(QStringLiteral("CheckBoxDup"));
    saida->addWidget(CheckBoxDup);
    BitBtn1 = talvex::ui::tela::botao(PainelSaida, QStringLiteral("Imprimir"), "BitBtn1",
                                      QStringLiteral("Imprimir"));
    BitBtnEMAIL = talvex::ui::tela::botao(PainelSaida, QStringLiteral("E-mail"), "BitBtnEMAIL",
                                          QStringLiteral("E-mail"));
    btWhatsApp = talvex::ui::tela::botao(PainelSaida, QStringLiteral("WhatsApp"), "btWhatsApp",
                                         QStringLiteral("WhatsApp"));
    // The tag is the sending kind that BitBtn1Click decodes: 0 prints, 1 sends by e-mail, 2 by
    // WhatsApp. It is copied into each lambda by name because a structured binding could not be
    // captured directly before C++20.
    for (auto [b, tag] : {std::pair{BitBtn1, 0}, std::pair{BitBtnEMAIL, 1}, std::pair{btWhatsApp, 2}}) {
        saida->addWidget(b);
        // Printing and sending may write the order's instalments (the invoice number): a renewal typed on
        // the browsed order is asked about first.
        connect(b, &QPushButton::clicked, this, [this, tag = tag] {
            if (PodeSairDaOS())
                BitBtn1Click(tag);
        });
    }
    saida->addStretch();
    // LinhaSaidas ends with a stretch, so inserting at count minus one puts the panel before it
    // and keeps the outputs packed to the left.
    LinhaSaidas->insertWidget(LinhaSaidas->count() - 1, PainelSaida);
    // A double click on the instalment grid prints that instalment's payment receipt, as on the standard
    // document, whose grid this layout replaces.
    connect(DBGridParcelas, &QAbstractItemView::doubleClicked, this, &TfrmPrestServ2::DBGrid3DblClick);
}

TfrmPrestServ2::~TfrmPrestServ2() = default;

// Returns the instalment numbers of the selected rows, read from the PARCELA column, and not the
// row positions. Negative rows are skipped, and a missing or closed dataset gives an empty list.
QList<int> TfrmPrestServ2::ParcelasMarcadas() const {
    QList<int> r;
    const TDataSet* v = DBGridParcelas->Model()->DataSet();
    if (v && v->Active())
        for (int linha : DBGridParcelas->Model()->SelectedRows())
            if (linha >= 0)
                r << v->ValueAt(linha, QStringLiteral("PARCELA")).toInt();
    return r;
}

// Makes a fresh output job for each click, filled with the instalments marked and the promissory
// note choice as they stand at that moment. Without a data module it is given no ini file. The
// callbacks capture this screen, and the caller owns the job, which lasts until its handler ends.
std::unique_ptr<talvex::services::PrestServFatura> TfrmPrestServ2::fatura(int layout) {
    auto f = std::make_unique<talvex::services::PrestServFatura>(Dados(), layout,
                                                                 dm ? dm->Ini.get() : nullptr, this);
    f->Marcadas = ParcelasMarcadas();
    f->Promissoria = CheckBoxDup->isChecked();
    // Called when the job needs an instalment chosen: it opens the "Financeiro" tab and puts the
    // focus on the grid, where ParcelasMarcadas will find the selection on the next attempt.
    f->OnSelecionarParcela = [this] {
        for (int i = 0; i < PageControl->count(); ++i)
            if (PageControl->tabText(i) == QStringLiteral("Financeiro"))
                PageControl->setCurrentIndex(i);
        DBGridParcelas->setFocus();
    };
    f->OnLimparMarcas = [this] { DBGridParcelas->Model()->ClearSelection(); };
    return f;
}

// Shared handler of the three output buttons. It turns the tag into a sending kind, picks the
// report for the layout in use, runs the job and refreshes the screen. A tag other than 1 or 2
// counts as printing.
void TfrmPrestServ2::BitBtn1Click(int tag) {
    using talvex::services::PrestServFatura;
    using talvex::services::TTipoEnvio;
    const TTipoEnvio tipo = tag == 2   ? TTipoEnvio::teWhatsApp
                            : tag == 1 ? TTipoEnvio::teEmail
                                       : TTipoEnvio::teImpresso;
    PrestServFatura::TRelatorio relatorio =
        static_cast<PrestServFatura::TRelatorio>(rgRelatorio->currentIndex());
    // The fourth layout hides rgRelatorio, so its report comes from other controls: tag 1 follows
    // the OS and Fatura radio buttons, printing follows rbOSPrint. E-mail with "Fatura" checked
    // thus sends reNotaFatura, while printing with index 1 gives reDevolucao. The cast holds
    // because the TfrmPrestServ4 constructor is what sets the value 4.
    if (m_layoutSaida == 4) {
        auto* l4 = static_cast<TfrmPrestServ4*>(this);
        relatorio = tag == 1 ? (l4->RBFatura->isChecked() ? PrestServFatura::TRelatorio::reNotaFatura
                                                          : PrestServFatura::TRelatorio::reOrdemServico)
                    : l4->rbOSPrint->currentIndex() == 1 ? PrestServFatura::TRelatorio::reDevolucao
                                                         : PrestServFatura::TRelatorio::reOrdemServico;
    }
    auto f = fatura(m_layoutSaida);
    if (m_layoutSaida == 4) {
        auto* l4 = static_cast<TfrmPrestServ4*>(this);
        f->BancoDeHoras = l4->CheckBoxHoras->isChecked();
        f->OcultarValores = l4->CheckBoxOCULTACUSTO->isChecked();
    }
    protegido([&] { f->Enviar(tipo, relatorio); });
    AtualizarTela();
}

// Sees events before the widget does. A branch that returns false lets the widget go on with the
// event but skips Tfrmprestserv::eventFilter, so it replaces the standard handling for that field;
// what is not caught here falls through to the base at the end.
bool TfrmPrestServ2::eventFilter(QObject* o, QEvent* e) {
    auto& d = Dados();
    if (o == this && e->type() == QEvent::Show && m_layoutSaida == 2) {
        protegido([&] {
            m_whatsAppConectado =
                talvex::services::WhatsAppConectado && talvex::services::WhatsAppConectado();
        });
        AtualizarTela();
        return false;
    }
    // Leaving the search box starts the search. When PodeBuscarOS refuses, nothing is read and the
    // screen stays as it was.
    if (o == Edit2 && e->type() == QEvent::FocusOut) {
        if (!PodeBuscarOS())
            return false;
        // "Número:" searches by the kind chosen; the focus stays in the field.
        protegido([&] {
            d.Consultar(Edit2->text(), static_cast<PrestServDados::TConsultaOS>(rgConsulta->currentIndex()));
        });
        AtualizarTela();
        return false;
    }
    // A price typed while editing goes to DefinirPreco, and the focus moves to the rental value
    // just if that call succeeded; ok stays false otherwise. An empty price, or an order not being
    // edited, skips this branch and gets the standard handling.
    if (e->type() == QEvent::FocusOut && EditVlrLocacao) {
        if (o == EditValor && d.Editando() && !EditValor->text().isEmpty()) {
            // The price waits on the row for its rental value.
            bool ok = false;
            protegido([&] { ok = d.DefinirPreco(EditValor->text(), servicoAtivo(), false); });
            if (ok)
                EditVlrLocacao->setFocus();
            AtualizarTela();
            return false;
        }
        // After the rental value is stored, the focus goes to the description if it has text,
        // otherwise to the code if that has text. With both empty it is left where the user moved
        // it.
        if (o == EditVlrLocacao && d.Editando()) {
            protegido([&] { d.DefinirValorLocacao(EditVlrLocacao->text()); });
            if (!EditDescricao->text().isEmpty())
                EditDescricao->setFocus();
            else if (!EditCodigo->text().isEmpty())
                EditCodigo->setFocus();
            AtualizarTela();
            return false;
        }
    }
    // The base runs first because it is what reads the product for the typed code; the rental
    // value is then taken from the item row. This is done for product rows, and just while the row
    // is being inserted or edited. A value of 12.5 shows as 12,50.
    if (o == EditCodigo && e->type() == QEvent::FocusOut && EditVlrLocacao) {
        // The product read shows its rental value.
        const bool r = Tfrmprestserv::eventFilter(o, e);
        TDBQuery& l = d.ZTItemVenda();
        if (!servicoAtivo() && l.Active() &&
            (l.State() == TDataSetState::dsInsert || l.State() == TDataSetState::dsEdit))
            EditVlrLocacao->setText(FormatFloat(QStringLiteral("0.00"),
                                                l.FieldByName(QStringLiteral("VLR_LOCACAO")).AsFloat(),
                                                TFormatSettings::Brazil()));
        return r;
    }
    // Entering the field does not return, so the base still sees that event. Leaving does return,
    // after the binding and the rule have run.
    if (o == DBEdit3 && e->type() == QEvent::FocusIn)
        d.EntrarPrevEntrega();
    else if ((o == DBEdit3 || o == DBEditCEP) && e->type() == QEvent::FocusOut) {
        // The filter runs ahead of the widget's own focus handling, so the binding is told by hand
        // that the focus left. Calling SairPrevEntrega or SairCEP before this would run the rule
        // ahead of the binding's work on the typed text.
        static_cast<TDBEdit*>(o)->Binding().FocusLeft();
        protegido([&] {
            if (o == DBEdit3)
                d.SairPrevEntrega();
            else
                d.SairCEP();
        });
        AtualizarTela();
        return false;
    }
    return Tfrmprestserv::eventFilter(o, e);
}

// Takes a picked employee into the current hour row. It answers false, changing nothing, unless
// the order is being edited and the hour row is itself in insert or edit state. Just the code is
// written; the tab and the name are ignored.
bool TfrmPrestServ4::ReceberFuncionario(const QString& aba, int codVend, const QString& nome) {
    (void)aba, (void)nome;
    TDBQuery& h = Dados().ZTBanco_Hora();
    if (!Dados().Editando() || !h.Active() ||
        (h.State() != TDataSetState::dsInsert && h.State() != TDataSetState::dsEdit))
        return false;
    h.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(codVend);
    return true;
}

// The rental layout is already complete when this body starts, so the work here is to adjust it:
// some choices are reversed, such as the hidden parts of the invoice tab, and others are extended,
// such as the order types, the product columns and the output panel.
TfrmPrestServ4::TfrmPrestServ4(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                               QWidget* parent)
    : TfrmPrestServ2(base, sessao, parent) {
    setObjectName(QStringLiteral("frmprestserv4"));
    auto& d = Dados();
    d.UsarBancoHoras();
    DBComboBoxTipoOS->addItems({QStringLiteral("VENDA DE POSTE"), QStringLiteral("SEGURANÇA ELETRÔNICA")});
    // "Nota Fiscal de Serviços" with the batch number and the city of the service.
    AbaNFSeCom(true, true);
    // The services discount takes the place of the surcharge edits.
    for (QLabel* l : findChildren<QLabel*>()) {
        // The comparison uses the caption exactly as the standard screen spells it; correcting the
        // spelling in one place alone would leave the old caption standing over a discount field.
        if (l->text() == QStringLiteral("Acrécimo %:"))
            l->setText(QStringLiteral("Desc. % Serv.:"));
        else if (l->text() == QStringLiteral("Acrécimo R$:"))
            l->setText(QStringLiteral("Desc. R$ Serv.:"));
    }
    // Product rows: code, the typed or product description, the composition, hours at an hourly value. The
    // description is typed only on rows without a product code.
    QList<TDBGridColumn> colunas =
        talvex::services::tela::colunasLocacao(QStringLiteral("DESCRICAO_ITEM_OS"));
    // Columns are picked out by field name and not by position, so the new titles stay right if
    // colunasLocacao changes its order. The fields underneath remain the rental ones; hours and
    // hourly value are stored in QTDE_DIA and VLR_LOCACAO.
    for (TDBGridColumn& c : colunas) {
        if (c.FieldName == QLatin1String("QTDE_DIA")) {
            c.Title = QStringLiteral("Qtde Horas");
            c.Width = 11;
        } else if (c.FieldName == QLatin1String("VLR_LOCACAO")) {
            c.Title = QStringLiteral("Valor Hora");
        }
    }
    // The composition is inserted before the product code is prepended, so it moves from index 2
    // to index 3 in the finished list. Swapping the two steps would place it one column earlier.
    colunas.insert(2, {QStringLiteral("COMPOSICAO"), QStringLiteral("Composição"), 16});
    colunas.prepend({QStringLiteral("CODPROD"), QStringLiteral("Cód. Produto"), 12});
    DBGrid1->Model()->SetColumns(colunas);
    DBGrid1->SetReadOnly(false);
    DBGrid1->Model()->UpperCaseTyping = true;
    // The grid as a whole is writable, and this test closes the cells again: a cell opens when it
    // is the description, the order is being edited and the row has no product code. A row with
    // CODPROD 15 is locked, one with 0 accepts typing.
    DBGrid1->Model()->OnCellReadOnly = [&d](int row, const TField& f) {
        return f.FieldName() != QLatin1String("DESCRICAO_ITEM_OS") || !d.Editando() ||
               d.ZTItemVenda().ValueAt(row, QStringLiteral("CODPROD")).toInt() > 0;
    };
    // The two surcharge edits are pointed at the services discount, percentage in DBEdit10 and
    // amount in DBEdit2. The eventFilter of this class depends on the same pairing when it chooses
    // which rule to run.
    DBEdit10->SetDataField(QStringLiteral("P_DESC_SERV"));
    DBEdit2->SetDataField(QStringLiteral("V_DESC_SERV"));
    // The longer captions of the discount edits fit the totals row with narrower amounts.
    for (QLabel* l : {lblTotalServ, lblTotalProd, lblSubTotal, lblTotalGeral})
        l->setMinimumWidth(56);

    TabBancoHoras = new QWidget(this);
    auto* v = new QVBoxLayout(TabBancoHoras);
    auto* botoes = new QHBoxLayout;
    btnIncluirHora = talvex::ui::tela::botao(TabBancoHoras, QStringLiteral("Incluir Hora"), "btnIncluirHora");
    btnGravarHora = talvex::ui::tela::botao(TabBancoHoras, QStringLiteral("Gravar Hora"), "btnGravarHora");
    btnExcluirHora = talvex::ui::tela::botao(TabBancoHoras, QStringLiteral("Excluir Hora"), "btnExcluirHora");
    for (QPushButton* b : {btnIncluirHora, btnGravarHora, btnExcluirHora})
        botoes->addWidget(b);
    botoes->addStretch();
    lblSubTotalServ = new QLabel(TabBancoHoras);
    lblTotalHoras = new QLabel(TabBancoHoras);
    lblTotalValorHoras = new QLabel(TabBancoHoras);
    v->addLayout(botoes);
    auto* totais = new QHBoxLayout;
    totais->addStretch();
    for (auto [rotulo, l] :
         {std::pair{"Sub-Total Serv.:", lblSubTotalServ}, std::pair{"Total Qtde Horas:", lblTotalHoras},
          std::pair{"Total Valor Horas:", lblTotalValorHoras}}) {
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), TabBancoHoras));
        l->setMinimumWidth(70);
        totais->addWidget(l);
    }
    DBGridBancoHora = new TDBGrid(TabBancoHoras);
    DBGridBancoHora->setObjectName(QStringLiteral("DBGridBancoHora"));
    DBGridBancoHora->SetDataSource(&d.FonteBancoHora());
    DBGridBancoHora->Model()->SetColumns(
        {{QStringLiteral("CODVEND"), QStringLiteral("Cód. Fun."), 8},
         {QStringLiteral("NomeOperador"), QStringLiteral("Operador"), 18},
         {QStringLiteral("DESC_SERV_BH"), QStringLiteral("Descrição"), 24},
         {QStringLiteral("DATA_INICIO"), QStringLiteral("Data Início"), 17},
         {QStringLiteral("DATA_FINAL"), QStringLiteral("Data Final"), 17},
         {QStringLiteral("VALOR_HORA"), QStringLiteral("Valor Hora"), 11},
         {QStringLiteral("PERCENT_HORA"), QStringLiteral("% Hora"), 8},
         {QStringLiteral("Total_Hora"), QStringLiteral("Total Hora"), 10},
         {QStringLiteral("Total_Valor_Hora"), QStringLiteral("Total Valor Hora"), 13}});
    v->addWidget(DBGridBancoHora);
    v->addLayout(totais);
    PageControl->addTab(TabBancoHoras, QStringLiteral("Banco de Horas"));
    // The employee picker opens only if IncluirHora really left the hour table inserting, so a
    // refused insertion asks nothing. A result of 0 means no pick and leaves the code unset for
    // typing in the grid.
    connect(btnIncluirHora, &QPushButton::clicked, this, [this] {
        protegido([&] { Dados().IncluirHora(); });
        if (EscolherFuncionario && Dados().ZTBanco_Hora().State() == TDataSetState::dsInsert)
            if (const int cod = EscolherFuncionario(this); cod > 0)
                Dados().ZTBanco_Hora().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(cod);
        DBGridBancoHora->setFocus();
        AtualizarTela();
    });
    connect(btnGravarHora, &QPushButton::clicked, this, [this] {
        protegido([&] { Dados().PostarHora(); });
        AtualizarTela();
    });
    connect(btnExcluirHora, &QPushButton::clicked, this, [this] {
        protegido([&] { Dados().ExcluirHora(); });
        AtualizarTela();
    });

    // Outputs: the order printout and the e-mail of the shared row, with the invoice and contract buttons;
    // no WhatsApp and no "Relatório" here.
    m_layoutSaida = 4;
    // The caption has no member, so it is looked up by text among the panel's direct children.
    for (QWidget* w : PainelSaida->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text() == QStringLiteral("Relatório:"))
            l->hide();
    // Hidden and not deleted, because BitBtn1Click still reads its current index before the fourth
    // layout's choice replaces the result.
    rgRelatorio->hide();
    btWhatsApp->hide();
    BitBtn1->setText(QStringLiteral("O&rdem Serviço"));
    BitBtnEMAIL->setText(QStringLiteral("E-&mail"));
    auto* saida = static_cast<QHBoxLayout*>(PainelSaida->layout());
    rbOSPrint = new QComboBox(PainelSaida);
    rbOSPrint->setObjectName(QStringLiteral("rbOSPrint"));
    rbOSPrint->addItems({QStringLiteral("OS"), QStringLiteral("Devolução")});
    // Each insertion is placed relative to a widget already in the row, so their order matters.
    // The visible row becomes: promissory note, hour bank, hide values, rbOSPrint, BitBtn1,
    // BitBtn4, BitBtn3, BitBtnEMAIL, RBOS, RBFatura.
    saida->insertWidget(saida->indexOf(BitBtn1), rbOSPrint);
    BitBtn4 = talvex::ui::tela::botao(PainelSaida, QStringLiteral("&Nota Fatura"), "BitBtn4");
    BitBtn3 = talvex::ui::tela::botao(PainelSaida, QStringLiteral("&Contrato"), "BitBtn3");
    saida->insertWidget(saida->indexOf(BitBtn1) + 1, BitBtn4);
    saida->insertWidget(saida->indexOf(BitBtn4) + 1, BitBtn3);
    // RBOS and RBFatura share the panel as parent, which makes them exclude each other in Qt. One
    // starts checked, so an e-mail has a defined report from the outset.
    RBOS = new QRadioButton(QStringLiteral("OS"), PainelSaida);
    RBOS->setObjectName(QStringLiteral("RBOS"));
    RBOS->setChecked(true);
    RBFatura = new QRadioButton(QStringLiteral("Fatura"), PainelSaida);
    RBFatura->setObjectName(QStringLiteral("RBFatura"));
    saida->insertWidget(saida->indexOf(BitBtnEMAIL) + 1, RBOS);
    saida->insertWidget(saida->indexOf(RBOS) + 1, RBFatura);
    CheckBoxHoras = new QCheckBox(QStringLiteral("Banco de Horas"), PainelSaida);
    CheckBoxHoras->setObjectName(QStringLiteral("CheckBoxHoras"));
    CheckBoxOCULTACUSTO = new QCheckBox(QStringLiteral("Oc&ultar Valores"), PainelSaida);
    CheckBoxOCULTACUSTO->setObjectName(QStringLiteral("CheckBoxOCULTACUSTO"));
    saida->insertWidget(saida->indexOf(CheckBoxDup) + 1, CheckBoxHoras);
    saida->insertWidget(saida->indexOf(CheckBoxHoras) + 1, CheckBoxOCULTACUSTO);
    using talvex::services::PrestServFatura;
    // These two buttons have a fixed report and print it directly, without going through
    // BitBtn1Click. They keep the same check for a pending renewal, and fatura still passes on the
    // marked instalments and the promissory note choice.
    for (auto [b, relatorio] : {std::pair{BitBtn4, PrestServFatura::TRelatorio::reNotaFatura},
                                std::pair{BitBtn3, PrestServFatura::TRelatorio::reContrato}})
        connect(b, &QPushButton::clicked, this, [this, relatorio = relatorio] {
            if (!PodeSairDaOS())
                return;
            auto f = fatura(4);
            protegido([&] { f->Enviar(talvex::services::TTipoEnvio::teImpresso, relatorio); });
            AtualizarTela();
        });
    AtualizarTela();
}

TfrmPrestServ4::~TfrmPrestServ4() = default;

// Adds the hour bank to the inherited refresh. The early return covers a refresh that arrives
// before the totals' labels are created, since all three are made together on the hour tab.
void TfrmPrestServ4::AtualizarTela() {
    TfrmPrestServ2::AtualizarTela();
    if (!lblTotalHoras)
        return;
    auto& d = Dados();
    const TFormatSettings& f = TFormatSettings::Brazil();
    const TDBQuery& s = d.ZTPrestServ();
    // An order counts as present when the table is open and either has a row or is being edited,
    // which includes a new one not yet saved. Otherwise the totals show zero and neither the
    // order's field nor the sums are read.
    const bool ha = s.Active() && (!s.IsEmpty() || d.Editando());
    lblSubTotalServ->setText(
        FormatFloat(QStringLiteral("#,##0.00"), ha ? d.SubTotalServicos().toDouble() : 0, f));
    lblTotalHoras->setText(FormatFloat(QStringLiteral("0.00"), ha ? d.TotalGeralHoras() : 0, f));
    lblTotalValorHoras->setText(FormatFloat(
        QStringLiteral("#,##0.00"), ha ? s.FieldByName(QStringLiteral("TOTAL_VALOR_HORA")).AsFloat() : 0, f));
    for (QPushButton* b : {btnIncluirHora, btnGravarHora, btnExcluirHora})
        b->setEnabled(d.Editando());
}

// Handles both directions of focus for the services discount. On entry the matching Entrar rule
// runs; on leaving, the binding is settled first and the Sair rule follows. Returning here keeps
// the standard surcharge handling away from edits that now hold a discount. Other events continue
// to the rental filter and from there to the standard one.
bool TfrmPrestServ4::eventFilter(QObject* o, QEvent* e) {
    auto& d = Dados();
    if ((o == DBEdit10 || o == DBEdit2) && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        protegido([&] {
            if (e->type() == QEvent::FocusIn)
                o == DBEdit10 ? d.EntrarDescPercServ() : d.EntrarDescValorServ();
            else {
                static_cast<TDBNumericEdit*>(o)->Binding().FocusLeft();
                if (o == DBEdit10)
                    d.SairDescPercServ();
                else
                    d.SairDescValorServ();
            }
        });
        AtualizarTela();
        return false;
    }
    return TfrmPrestServ2::eventFilter(o, e);
}
