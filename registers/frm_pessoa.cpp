/*
 * Runs the people register: a search page with filters and grids, an edit page, and further pages
 * for e-mail, vehicles and job titles. The constructor builds the pages, connects them in ligar,
 * then opens the lists and makes a first search. A search gathers the controls into a FiltroPessoa
 * and passes it to the PessoaDados object, which holds the records and the edit state shared by
 * all the pages. Opening a result moves to the edit page, where the buttons follow that edit
 * state. The pet shop variant is the same form with some controls left out, so their pointers stay
 * null and are tested before use.
 */
#include "registers/frm_pessoa.h"

#include "data/controller_utils.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/mensagem_erro.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_pessoa_campos.h"
#include "registers/pessoa_dados.h"
#include "registers/registers_exceptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace talvex::registers;

TFrmPessoa::TFrmPessoa(const SessaoBanco& sessao, bool petShop, const ContextoPessoa& contexto,
                       QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<PessoaDados>(sessao, petShop, contexto.Vinculos)) {
    setObjectName(petShop ? QStringLiteral("FrmPessoaPetShop") : QStringLiteral("FrmPessoa"));
    setWindowTitle(QStringLiteral("Clientes"));
    m_dados->Usuario = sessao.Usuario;
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    montarConsulta();
    montarCadastro();
    montarCargoEmailVeiculos();
    // The connections need the controls to exist, so this follows the three building calls. It
    // also means that the page changes signalled while the tabs were being added run no handler.
    ligar();

    m_dados->AbrirListas();
    if (cbxVendedor) {
        // The cast is unchecked: the data set behind DSCadVend must be a TDBQuery, and AbrirListas
        // has to run before its rows can be read.
        TDBQuery& v = *static_cast<TDBQuery*>(m_dados->DSCadVend->DataSet());
        // The blank first entry carries -1, the value that Filtro also uses for no seller chosen.
        // Each later entry keeps its CODVEND as item data, so the list position never has to match
        // the code.
        cbxVendedor->addItem(QString(), -1);
        for (v.First(); !v.Eof(); v.Next())
            cbxVendedor->addItem(v.FieldByName(QStringLiteral("NOME")).AsString(),
                                 v.FieldByName(QStringLiteral("CODVEND")).AsInteger());
    }
    // The first search runs with the box as it starts (checked), before the company's setting applies.
    try {
        // Called directly, outside any handler, so a failing search is caught here. The message is
        // shown and the form still opens.
        EditPesquisaChange();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
    btnSalvar->setEnabled(false);
    m_dados->Config = ConfigPessoa::DaEmpresa(contexto.Empresa);
    CheckBoxAoDigitar->setChecked(m_dados->Config.AoDigitar);
    // The company's settings decide which field this memo edits, so the field can be bound only
    // after Config is loaded.
    if (!petShop)
        memDadosAdic->SetDataField(m_dados->Config.CampoDadosAdic);
    estadoEdicao(false);
}

// Defined here, where pessoa_dados.h is included, because deleting the PessoaDados held by the
// unique_ptr needs its complete type.
TFrmPessoa::~TFrmPessoa() = default;

void TFrmPessoa::montarConsulta() {
    tbsConsulta = new QWidget;
    tbsConsulta->setObjectName(QStringLiteral("tbsConsulta"));
    auto* v = new QVBoxLayout(tbsConsulta);
    montarPesquisaConsulta(v);
    montarFiltrosConsulta(v);
    montarGradesConsulta(v);
    montarRodapeConsulta(v);
    PageControl1->addTab(tbsConsulta, QStringLiteral("Consulta"));
}

// The search box and its options.
void TFrmPessoa::montarPesquisaConsulta(QVBoxLayout* v) {
    const bool pet = m_dados->PetShop;
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    EditPesquisa = new QLineEdit;
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    linha1->addWidget(EditPesquisa, 1);
    // Takes the member pointer by reference and fills it, so the control is created, named and
    // placed in one call. The caption is decoded as UTF-8 because it may hold accents; the object
    // name is plain ASCII.
    const auto marca = [&](QCheckBox*& c, const char* texto, const char* nome, bool valor = false) {
        c = new QCheckBox(QString::fromUtf8(texto));
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(valor);
        linha1->addWidget(c);
    };
    marca(CheckBoxIncidencia, "Incidência", "CheckBoxIncidencia", true);
    marca(CheckBoxAoDigitar, "Ao Digitar", "CheckBoxAoDigitar", true);
    v->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    const auto marca2 = [&](QCheckBox*& c, const char* texto, const char* nome) {
        c = new QCheckBox(QString::fromUtf8(texto));
        c->setObjectName(QString::fromLatin1(nome));
        linha2->addWidget(c);
    };
    marca2(CheckBoxEmail, "Somente c/ E-mail", "CheckBoxEmail");
    marca2(CheckBoxPlaca, pet ? "Nome do animal" : "Placa/Modelo", "CheckBoxPlaca");
    marca2(CheckBoxCodigo, "Somente Código", "CheckBoxCodigo");
    marca2(CheckBoxCidade, "Somente p/ Cidade", "CheckBoxCidade");
    marca2(CheckBoxCodigoInterno, "Código Interno", "CheckBoxCodigoInterno");
    // In a pet shop this pointer stays null, which Filtro reads as not ignoring accents.
    if (!pet)
        marca2(CheckBoxAcentos, "Ignorar Acentos", "CheckBoxAcentos");
    linha2->addStretch();
    v->addLayout(linha2);
}

// The order, kind, contract and date filters.
void TFrmPessoa::montarFiltrosConsulta(QVBoxLayout* v) {
    const bool pet = m_dados->PetShop;
    auto* grade = new QGridLayout;
    int col = 0;
    // Puts the label in row 0 and the control in row 1 of the same column, then steps col. The
    // increment must stay in the second call, or the label and its control would land in different
    // columns.
    const auto escolha = [&](const char* rotulo, QComboBox* c) {
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo)), 0, col);
        grade->addWidget(c, 1, col++);
    };
    QStringList ordens{QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social"),
                       QStringLiteral("Endereço"), QStringLiteral("Cidade")};
    // Filtro casts the list position straight to OrdemPessoa, so the order of these texts has to
    // follow the enum. The entry that a pet shop lacks goes last, which leaves positions 0 to 3
    // with the same meaning in both forms.
    if (!pet)
        ordens << QStringLiteral("Consulta SCPC");
    cbxOrdenacao = new QComboBox;
    cbxOrdenacao->setObjectName(QStringLiteral("cbxOrdenacao"));
    cbxOrdenacao->addItems(ordens);
    escolha("Ordenação:", cbxOrdenacao);
    cbxTipoPessoa = EscolhaLista({QStringLiteral("Cliente"), QStringLiteral("Fornecedor"),
                                  QStringLiteral("Colaborador"), QStringLiteral("Outro")},
                                 -1, QStringLiteral("cbxTipoPessoa"));
    escolha("Tipo de Pessoa:", cbxTipoPessoa);
    cbxContratos = new QComboBox;
    cbxContratos->setObjectName(QStringLiteral("cbxContratos"));
    cbxContratos->addItems({QStringLiteral("Em aberto"), QStringLiteral("Substituídos"),
                            QStringLiteral("Encerrados"), QStringLiteral("Sem contrato"),
                            QStringLiteral("Todos")});
    if (!pet)
        cbxContratos->addItem(QStringLiteral("Com contrato"));
    cbxContratos->setCurrentIndex(4);
    escolha("Contratos", cbxContratos);
    MaskEdit1 = new QLineEdit;
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // With this mask, text() on an untouched box returns the two slashes and not an empty string,
    // and Filtro passes that text on as it is.
    MaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    MaskEdit2 = new QLineEdit;
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    MaskEdit2->setInputMask(QStringLiteral("99/99/9999;_"));
    // The date boxes repeat the steps of escolha by hand, since that helper takes only combo
    // boxes.
    grade->addWidget(new QLabel(QStringLiteral("Data inicial:")), 0, col);
    grade->addWidget(MaskEdit1, 1, col++);
    grade->addWidget(new QLabel(QStringLiteral("Data Final:")), 0, col);
    grade->addWidget(MaskEdit2, 1, col++);
    QStringList tipos{QStringLiteral("Aniversariante"), QStringLiteral("Revisão"),
                      QStringLiteral("Troca de óleo e/ou filtro"), QStringLiteral("Última alteração"),
                      QStringLiteral("Cadastro")};
    if (!pet)
        tipos << QStringLiteral("Consulta SCPC");
    cbxTipoData = EscolhaLista(tipos, pet ? 0 : -1, QStringLiteral("cbxTipoData"));
    escolha("Tipo de Data:", cbxTipoData);
    // These three lists do not exist in a pet shop. Code that uses them has to test the pointers,
    // as ligar and Filtro do.
    if (!pet) {
        cbxVendedor = new QComboBox;
        cbxVendedor->setObjectName(QStringLiteral("cbxVendedor"));
        escolha("Vendedor:", cbxVendedor);
        cbxInativos = new QComboBox;
        cbxInativos->setObjectName(QStringLiteral("cbxInativos"));
        cbxInativos->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("TODOS")});
        cbxInativos->setCurrentIndex(1);
        escolha("Inativos", cbxInativos);
        cbxExpositor = new QComboBox;
        cbxExpositor->setObjectName(QStringLiteral("cbxExpositor"));
        cbxExpositor->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("TODOS")});
        cbxExpositor->setCurrentIndex(2);
        escolha("Expositor", cbxExpositor);
    }
    v->addLayout(grade);
}

// The people found, with their vehicles (the animals of a pet shop).
void TFrmPessoa::montarGradesConsulta(QVBoxLayout* v) {
    const bool pet = m_dados->PetShop;
    auto* meio = new QHBoxLayout;
    DBGrid1 = new TDBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(m_dados->DSPessoaConsulta);
    QList<TDBGridColumn> colunas{{QStringLiteral("CODCLI"), QStringLiteral("Código")},
                                 {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                 {QStringLiteral("RAZAOSOC"), QStringLiteral("Razão Social")},
                                 {QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ")}};
    // Appended between two groups of columns so that it appears right after CPF/CNPJ; the grid
    // shows the columns in list order.
    if (!pet)
        colunas << TDBGridColumn{QStringLiteral("DATA_CONSULTA_SCPC"), QStringLiteral("Consulta SCPC")};
    colunas << TDBGridColumn{QStringLiteral("TEL"), QStringLiteral("Telefone")}
            << TDBGridColumn{QStringLiteral("RUA"), QStringLiteral("Endereço")}
            << TDBGridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Cidade")}
            << TDBGridColumn{QStringLiteral("DATA_NASCIMENTO"), QStringLiteral("Nascimento")}
            << TDBGridColumn{QStringLiteral("EMAIL"), QStringLiteral("E-mail")};
    DBGrid1->Model()->SetColumns(colunas);
    // Odd rows (1, 3, 5) get a light blue background, except the current one, so that its own
    // highlight is not painted over. The red text of a blocked person is decided separately and
    // applies to the current row too.
    DBGrid1->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        if (row % 2 == 1 && row != DBGrid1->Model()->CurrentRow())
            fundo = QColor(0xD7, 0xE4, 0xF2);
        if (m_dados->Consulta().ValueAt(row, QStringLiteral("BLOQUEADO")).toBool())
            texto = QColor(Qt::red);
    };
    meio->addWidget(DBGrid1, 4);
    DBGridVeiculosConsulta = new TDBGrid;
    DBGridVeiculosConsulta->setObjectName(QStringLiteral("DBGridVeiculosConsulta"));
    DBGridVeiculosConsulta->SetReadOnly(true);
    DBGridVeiculosConsulta->SetDataSource(m_dados->DSVeiculos);
    // Both variants read the same vehicle data set. A pet shop shows the animal's name from MODELO
    // and its species from NMOTOR, so a change to either field affects both uses.
    DBGridVeiculosConsulta->Model()->SetColumns(
        pet ? QList<TDBGridColumn>{{QStringLiteral("MODELO"), QStringLiteral("Animal")},
                                   {QStringLiteral("NMOTOR"), QStringLiteral("Espécie")}}
            : QList<TDBGridColumn>{{QStringLiteral("PLACA"), QStringLiteral("Placa")},
                                   {QStringLiteral("MODELO"), QStringLiteral("Modelo")}});
    meio->addWidget(DBGridVeiculosConsulta, 1);
    v->addLayout(meio, 1);
}

void TFrmPessoa::montarRodapeConsulta(QVBoxLayout* v) {
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Total Registros:")));
    edtTotalRegistros = new QLineEdit;
    edtTotalRegistros->setObjectName(QStringLiteral("edtTotalRegistros"));
    edtTotalRegistros->setReadOnly(true);
    edtTotalRegistros->setMaximumWidth(120);
    rodape->addWidget(edtTotalRegistros);
    rodape->addStretch();
    chkResumido = new QCheckBox(QStringLiteral("Resumido"));
    chkWhatsApp = new QCheckBox(QStringLiteral("WhatsApp"));
    btnRelatorio = new QPushButton(QStringLiteral("Relatório"));
    btnRelatorio->setObjectName(QStringLiteral("btnRelatorio"));
    rodape->addWidget(chkResumido);
    rodape->addWidget(chkWhatsApp);
    rodape->addWidget(btnRelatorio);
    v->addLayout(rodape);
}

// Copies the state of the controls into a plain structure, so the data object needs no knowledge
// of widgets. Several positions are cast directly to enums: reordering a list's entries without
// changing its enum changes what is searched.
FiltroPessoa TFrmPessoa::Filtro() const {
    FiltroPessoa f;
    f.Texto = EditPesquisa->text();
    f.Incidencia = CheckBoxIncidencia->isChecked();
    f.Ordenacao = static_cast<OrdemPessoa>(cbxOrdenacao->currentIndex());
    f.SomenteComEmail = CheckBoxEmail->isChecked();
    f.PlacaModelo = CheckBoxPlaca->isChecked();
    f.SomenteCodigo = CheckBoxCodigo->isChecked();
    f.SomenteCidade = CheckBoxCidade->isChecked();
    f.CodigoInterno = CheckBoxCodigoInterno->isChecked();
    f.IgnorarAcentos = CheckBoxAcentos && CheckBoxAcentos->isChecked();
    // The position is shifted by one, so the first entry gives -1 and the second gives 0. TipoData
    // below uses the same shift, while Ordenacao and Contratos take the position unchanged.
    f.TipoPessoa = cbxTipoPessoa->currentIndex() - 1;
    f.Contratos = static_cast<ContratoPessoa>(cbxContratos->currentIndex());
    f.DataInicial = MaskEdit1->text();
    f.DataFinal = MaskEdit2->text();
    f.TipoData = static_cast<TipoDataPessoa>(cbxTipoData->currentIndex() - 1);
    // Position 0 is the blank entry and an empty list has position -1, so both give -1. From
    // position 1 on, the seller's code comes from the item data.
    f.CodVendedor = cbxVendedor && cbxVendedor->currentIndex() > 0 ? cbxVendedor->currentData().toInt() : -1;
    // Where the list does not exist, the field keeps the default that FiltroPessoa gives it.
    if (cbxInativos)
        f.Inativos = static_cast<EscolhaPessoa>(cbxInativos->currentIndex());
    if (cbxExpositor)
        f.Expositor = static_cast<EscolhaPessoa>(cbxExpositor->currentIndex());
    // The same search serves the e-mail page, so the filter records whether that page is in front.
    // It is therefore worth running the search again when the user moves to that page.
    f.PaginaEmailAtiva = PageControl1->currentWidget() == tbsEmail;
    f.EmailLista = rgEmail ? rgEmail->checkedId() : 2;
    f.AtividadeLista = rgAtividade ? rgAtividade->checkedId() : 2;
    return f;
}

// Does nothing during an edit, so the total shown also stays as it was. Errors from the query pass
// through to the caller, and the handlers in ligar catch them because an exception must not escape
// into Qt's event loop.
void TFrmPessoa::Pesquisar() {
    if (m_dados->Editando())
        return;
    m_dados->Pesquisar(Filtro());
    edtTotalRegistros->setText(QString::number(m_dados->Total()));
}

// Stands between the automatic triggers and Pesquisar: with the box unchecked, typing, filter
// changes and page changes start no search, and only finishing the search text does.
void TFrmPessoa::EditPesquisaChange() {
    if (!CheckBoxAoDigitar->isChecked())
        return;
    Pesquisar();
}

void TFrmPessoa::LocalizarPessoaPorID() {
    try {
        m_dados->LocalizarPessoaPorID();
        // The label is blanked when no record was found, so it cannot go on showing the previous
        // person's name.
        lblNome->setText(m_dados->Pessoa().Active() && !m_dados->Pessoa().IsEmpty()
                             ? m_dados->Pessoa().FieldByName(QStringLiteral("NOME")).AsString()
                             : QString());
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

bool TFrmPessoa::ReceberCidades(const QString& aba, const QList<int>& codigos) {
    // Accepts only a choice meant for the "Clientes" tab, and returns false for another tab or an
    // empty list without touching the record. When several cities are chosen, only the first is
    // stored, since a person has a single CODCIDADE.
    if (aba != QLatin1String("Clientes") || codigos.isEmpty())
        return false;
    // A record that is not being edited refuses the write.
    m_dados->Pessoa().FieldByName(QStringLiteral("CODCIDADE")).SetAsInteger(codigos.first());
    return true;
}

void TFrmPessoa::AbrirDoResultado() {
    LocalizarPessoaPorID();
    PageControl1->setCurrentWidget(tbsCadastro);
}

void TFrmPessoa::ligar() {
    const auto buscar = [this] {
        try {
            EditPesquisaChange();
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    };
    // Lower case text is replaced by its upper case form and the handler leaves at once. The
    // setText call fires textChanged again, and that inner call does the search. Typing "a" thus
    // goes "a", then "A", with one query; without the return there would be two.
    connect(EditPesquisa, &QLineEdit::textChanged, this, [this, buscar](const QString& t) {
        if (t != t.toUpper()) {
            EditPesquisa->setText(t.toUpper());
            return;
        }
        buscar();
    });
    // Covers the case where searching while typing is off. It calls Pesquisar directly, because
    // EditPesquisaChange would return at once; with the box checked, the text has already been
    // searched.
    connect(EditPesquisa, &QLineEdit::editingFinished, this, [this] {
        if (!CheckBoxAoDigitar->isChecked()) {
            try {
                Pesquisar();
            } catch (const std::exception& e) {
                mostrarErro(e);
            }
        }
    });
    // The activated signal comes only from a choice made by the user, so positions set by code,
    // such as the reset in eventFilter, start no search. The null test skips the lists that a pet
    // shop does not have.
    for (QComboBox* c :
         {cbxOrdenacao, cbxTipoPessoa, cbxContratos, cbxTipoData, cbxVendedor, cbxInativos, cbxExpositor})
        if (c)
            connect(c, &QComboBox::activated, this, [buscar](int) { buscar(); });
    // Of the option boxes, only these two search again when clicked. The others get no such
    // connection here, and their state is read at the next search.
    for (QCheckBox* c : {CheckBoxEmail, CheckBoxCidade})
        connect(c, &QCheckBox::clicked, this, [buscar](bool) { buscar(); });
    for (QLineEdit* e : {MaskEdit1, MaskEdit2})
        connect(e, &QLineEdit::editingFinished, this, buscar);

    // The next page comes as the list reaches its end.
    connect(DBGrid1->Model(), &TDataSetModel::CurrentRowChanged, this, [this](int row) {
        const TDBQuery& c = m_dados->Consulta();
        // Rows count from 0, so the last loaded row is the one where row + 1 equals the record
        // count. With 50 rows loaded, moving to row 48 does nothing and moving to row 49 asks for
        // the next page.
        if (!c.Active() || row + 1 < c.RecordCount())
            return;
        try {
            if (m_dados->CarregarProximaPagina())
                edtTotalRegistros->setText(QString::number(m_dados->Total()));
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    });
    // Scrolling with the wheel or the bar does not change the current row, so reaching the bottom
    // needs its own trigger for the next page.
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (valor < DBGrid1->verticalScrollBar()->maximum())
            return;
        try {
            m_dados->CarregarProximaPagina();
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    });
    connect(DBGrid1, &QAbstractItemView::clicked, this,
            [this](const QModelIndex&) { m_dados->CarregarVeiculosDaConsulta(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex&) { AbrirDoResultado(); });
    // The form watches the grid's key events itself, since Enter has to open the record and the
    // arrow keys have to refresh the vehicles; see eventFilter.
    DBGrid1->installEventFilter(this);
    if (cbxVendedor)
        cbxVendedor->installEventFilter(this);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFrmPessoa::paginaTopoMudou);
    connect(pcCadastro, &QTabWidget::currentChanged, this, &TFrmPessoa::subPaginaMudou);
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        if (OnRelatorio)
            OnRelatorio(m_dados->DSPessoaConsulta, chkResumido->isChecked(), chkWhatsApp->isChecked(),
                        MaskEdit1->text(), MaskEdit2->text());
    });
    btnRelatorio->setEnabled(static_cast<bool>(OnRelatorio));
}

bool TFrmPessoa::eventFilter(QObject* watched, QEvent* event) {
    // Entering the seller list clears its choice.
    if (watched == cbxVendedor && event->type() == QEvent::FocusIn)
        cbxVendedor->setCurrentIndex(0);
    if (watched == DBGrid1) {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                AbrirDoResultado();
                // Returning true consumes the key, so the grid does not also act on Enter.
                return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            m_dados->CarregarVeiculosDaConsulta();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmPessoa::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (PageControl1->currentWidget() == tbsConsulta)
        EditPesquisa->setFocus();
}

void TFrmPessoa::mostrarErro(const std::exception& e, const QString& prefixo) {
    ShowMessage(prefixo + talvex::ui::MensagemDoErro(e, this));
}

void TFrmPessoa::paginaTopoMudou(int indice) {
    // Going back to the edit page below emits currentChanged again and re-enters this method. The
    // flag stops that inner call, which would otherwise run the page's loading steps in the middle
    // of the question.
    if (m_mudandoPagina)
        return;
    QWidget* pagina = PageControl1->widget(indice);
    if (m_dados->Editando() && pagina != tbsCadastro) {
        m_mudandoPagina = true;
        if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, mbYesNo, 0) ==
            mrYes) {
            m_dados->Cancelar();
            estadoEdicao(false);
        } else {
            // Answering no undoes the page change. The method then returns before m_paginaAnterior
            // is updated, so it still names the page that the user never really left.
            PageControl1->setCurrentWidget(tbsCadastro);
            m_mudandoPagina = false;
            return;
        }
        m_mudandoPagina = false;
    }
    try {
        if (pagina == tbsCadastro) {
            pcCadastro->setCurrentIndex(0);
            // The person is fetched again only when no edit is open, because locating a record
            // would disturb the one being edited.
            if (!m_dados->Editando())
                LocalizarPessoaPorID();
        } else if (pagina == tbsConsulta) {
            if (!m_dados->PetShop)
                EditPesquisaChange();
        } else if (pagina == tbsEmail) {
            EditPesquisaChange();
        } else if (pagina == tbsConsultaVeiculos) {
            // The period starts as the whole current month. For a day in February 2024 the boxes
            // get 01/02/2024 and 29/02/2024, with daysInMonth taking care of leap years.
            const QDate hoje = QDate::currentDate();
            edtDataIniVeic->setText(
                QDate(hoje.year(), hoje.month(), 1).toString(QStringLiteral("dd/MM/yyyy")));
            edtDataFimVeic->setText(
                QDate(hoje.year(), hoje.month(), hoje.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy")));
            PesquisarVeiculos();
        } else if (pagina == tbsCargo) {
            m_dados->CarregarCargos();
        }
        // Job titles are reloaded on leaving their page as well as on entering it, so changes made
        // there are read again. The test for a negative index covers the first change, when there
        // may be no earlier page.
        if (m_paginaAnterior >= 0 && PageControl1->widget(m_paginaAnterior) == tbsCargo && pagina != tbsCargo)
            m_dados->CarregarCargos();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
    m_paginaAnterior = indice;
}

// Classificacao takes the list position as it is, while Ordenacao is shifted by one, so its first
// entry gives -1. Errors pass to the caller.
void TFrmPessoa::PesquisarVeiculos() {
    FiltroVeiculo f;
    f.Classificacao = cbxClassificacao->currentIndex();
    f.Ordenacao = cbxOrdemVeiculos->currentIndex() - 1;
    f.DataInicial = edtDataIniVeic->text();
    f.DataFinal = edtDataFimVeic->text();
    f.Texto = edtPesquisaConsVeic->text();
    m_dados->PesquisarVeiculos(f);
}

// Save is enabled exactly when the other three are not, so a second edit cannot be started from
// the buttons while one is open.
void TFrmPessoa::estadoEdicao(bool editando) {
    btnIncluir->setEnabled(!editando);
    btnAlterar->setEnabled(!editando);
    btnExcluir->setEnabled(!editando);
    btnSalvar->setEnabled(editando);
}

void TFrmPessoa::Incluir() {
    try {
        pcCadastro->setCurrentIndex(0);
        m_dados->Incluir();
        // Comes after the data call on purpose: if that throws, the buttons stay in their browsing
        // state, matching the edit that never began. Alterar follows the same order.
        estadoEdicao(true);
        edtCPF->setFocus();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

void TFrmPessoa::Alterar() {
    try {
        if (!m_dados->Pessoa().Active() || m_dados->Pessoa().IsEmpty())
            return;
        m_dados->Alterar();
        estadoEdicao(true);
        edtRazaoSocial->setFocus();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

void TFrmPessoa::focarCampo(const QString& campo) {
    // Finds the box by its object name, built from "edt" and the field name without underscores:
    // DATA_NASCIMENTO looks for "edtDATANASCIMENTO". The comparison is case sensitive, so a box
    // named differently is simply not focused.
    for (QWidget* w : findChildren<QWidget*>()) {
        const auto* e = qobject_cast<TDBEdit*>(w);
        if (e && e->objectName() == QStringLiteral("edt") + QString(campo).remove(QLatin1Char('_'))) {
            w->setFocus();
            return;
        }
    }
    // The city is picked in a lookup list and not in a TDBEdit, so the loop above cannot find it.
    if (campo == QLatin1String("CODCIDADE"))
        cbxCidade->setFocus();
}

bool TFrmPessoa::Salvar() {
    pcCadastro->setCurrentIndex(0);
    // With no edit open there is nothing to write, and that counts as success. False is returned
    // only when a save was tried and failed.
    if (!m_dados->Editando())
        return true;
    try {
        m_dados->DefinirSenha(edtSenha->text().toLower());
        edtSenha->clear();
        m_dados->Salvar();
    } catch (const EPessoaInvalida& e) {
        ShowMessage(e.Message());
        focarCampo(e.Campo);
        return false;
    } catch (const std::exception& e) {
        mostrarErro(e, QStringLiteral("Erro: "));
        return false;
    }
    estadoEdicao(false);
    lblNome->setText(m_dados->Pessoa().FieldByName(QStringLiteral("NOME")).AsString());
    return true;
}

void TFrmPessoa::Excluir() {
    if (!m_dados->Pessoa().Active() || m_dados->Pessoa().IsEmpty())
        return;
    // The question comes only after the test for a record, so the user is never asked to confirm
    // deleting nothing.
    if (MessageDlg(QStringLiteral("ATENÇÃO: Confirma exclusão?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    try {
        m_dados->Excluir();
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

void TFrmPessoa::documentoDeixado() {
    try {
        switch (m_dados->VerificarDocumento()) {
        case ResultadoDocumento::Duplicado:
            ShowMessage(QStringLiteral("Cliente já cadastrado!"));
            edtCPF->setFocus();
            break;
        case ResultadoDocumento::Invalido:
            ShowMessage(QStringLiteral("CPF ou CNPJ inválido!"));
            edtCodigo->setFocus();
            break;
        case ResultadoDocumento::CNPJ: {
            // Offered only where the program has the lookup, and once for each CNPJ typed: leaving the box
            // again with the same number asks nothing.
            const QString cnpj = m_dados->Pessoa().FieldByName(QStringLiteral("CPF")).AsString();
            if (!OnConsultarCNPJ || cnpj == m_cnpjOferecido)
                break;
            // Stored before the question, so a refusal counts as offered too. Only the latest
            // number is kept: after a different CNPJ, the earlier one is offered again.
            m_cnpjOferecido = cnpj;
            if (MessageDlg(QStringLiteral("Consultar o CNPJ?"), mtConfirmation, mbYesNo, 0) != mrYes)
                break;
            ConsultaCNPJ resposta;
            // The callback fills resposta and reports whether it got an answer. The record is
            // changed only after a second confirmation, so looking up a CNPJ does not by itself
            // overwrite what was typed.
            const bool respondeu = OnConsultarCNPJ(cnpj, resposta);
            if (respondeu && MessageDlg(QStringLiteral("ATENÇÃO: Atualizar o cadastro do cliente?"),
                                        mtConfirmation, mbYesNo, 0) == mrYes)
                m_dados->AplicarConsultaCNPJ(resposta);
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

void TFrmPessoa::GerenciadorEmail() {
    const QList<int> linhas = DBGridListaEmail->Model()->SelectedRows();
    // A pet shop needs only a non-empty search result and may go on with no rows selected, whereas
    // the other form insists on a selection. LinhasDaLista can therefore receive an empty list in
    // the pet shop case.
    if (m_dados->PetShop) {
        if (!m_dados->Consulta().Active() || m_dados->Consulta().IsEmpty()) {
            ShowMessage(QStringLiteral("Nenhum cliente na lista!"));
            return;
        }
    } else if (linhas.isEmpty()) {
        ShowMessage(QStringLiteral("Selecione um ou mais clientes!"));
        return;
    }
    if (OnGerenciadorEmail)
        OnGerenciadorEmail(this, m_dados->LinhasDaLista(linhas));
}

// Adds no behaviour of its own: the true passed to the base constructor is what leaves out
// controls and changes captions throughout the form.
TFrmPessoaPetShop::TFrmPessoaPetShop(const SessaoBanco& sessao, const ContextoPessoa& contexto,
                                     QWidget* parent)
    : TFrmPessoa(sessao, true, contexto, parent) {}
