/*
 * Holds two widgets that share one VendedorDados: Tfrmconsvend, the search screen that owns it,
 * and Tfrmcadvend, the register placed in that screen's page. Many register boxes are bound to
 * DSVendedor, while the working hours, the radio groups and the password box are not;
 * mostrarRegistro loads those from the row and gravarExtras writes them back during Salvar.
 * Editing starts in Incluir or Alterar and ends in Salvar or in the search screen's descartar, and
 * EstadoEdicao keeps the buttons in step. Cities and customers chosen in the picker dialogs come
 * in through ReceberCidades and ReceberClientes.
 */
#include "registers/frm_cons_vend.h"

#include "data/controller_utils.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/cadastro_pessoa_tela.h"
#include "registers/dao_pessoa.h"
#include "registers/frm_pessoa_campos.h"
#include "registers/frm_selecao.h"
#include "registers/grade_escolha.h"
#include "registers/registers_exceptions.h"
#include "registers/vendedor_dados.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace talvex::registers;

namespace {

// These texts are both the radio captions and the values stored in LAYOUT_PEDIDO_WEB and
// COMPARTILHAR_RECEBIMENTO, matched by exact text. After a change of wording, rows that hold the
// old text would show no option selected.
const QStringList kPedidoWeb{QStringLiteral("Bobina 80 mm"), QStringLiteral("Folha A4")};
const QStringList kCompartilhar{QStringLiteral("Todos"), QStringLiteral("Somente eu")};

} // namespace

// ---- register ----------------------------------------------------------------------------------------

Tfrmcadvend::Tfrmcadvend(VendedorDados& dados, QWidget* parent) : QWidget(parent), m_dados(dados) {
    setObjectName(QStringLiteral("frmcadvend"));
    setWindowTitle(QStringLiteral("Cadastro de Funcionários"));
    auto* raiz = new QVBoxLayout(this);
    pcCadastro = new QTabWidget(this);
    raiz->addWidget(pcCadastro, 1);
    tbsDados = new QWidget;
    tbsAdicionais = new QWidget;
    tbsCidades = new QWidget;
    tbsClientes = new QWidget;
    pcCadastro->addTab(tbsDados, QStringLiteral("Dados Cadastrais"));
    pcCadastro->addTab(tbsAdicionais, QStringLiteral("Dados Adicionais"));
    pcCadastro->addTab(tbsCidades, QStringLiteral("Cidades Representadas"));
    pcCadastro->addTab(tbsClientes, QStringLiteral("Clientes Representados"));
    // The montar methods create the widgets that the lines below use: montarLista sets the grid
    // and button pointers it receives by reference, so the data sources and connections can only
    // follow it.
    montarDados(tbsDados);
    montarAdicionais(tbsAdicionais);
    montarLista(tbsCidades, grdCidades, btnAdicionarCidades, QStringLiteral("Adicionar Cidades"));
    montarLista(tbsClientes, grdClientes, btnAdicionarClientes, QStringLiteral("Adicionar Clientes"));
    grdCidades->SetDataSource(m_dados.DSCidades);
    grdCidades->Model()->SetColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Cidade")},
                                     {QStringLiteral("UF"), QStringLiteral("UF")}});
    grdClientes->SetDataSource(m_dados.DSClientes);
    grdClientes->Model()->SetColumns({{QStringLiteral("NOME_CLIENTE"), QStringLiteral("Cliente")},
                                      {QStringLiteral("CPF_CNPJ"), QStringLiteral("CPF/CNPJ")}});
    connect(btnAdicionarCidades, &QPushButton::clicked, this, &Tfrmcadvend::AdicionarCidades);
    connect(btnAdicionarClientes, &QPushButton::clicked, this, &Tfrmcadvend::AdicionarClientes);
    connect(pcCadastro, &QTabWidget::currentChanged, this, [this](int) {
        // The lists of the current seller, as they stand now.
        if (m_dados.Vendedor().Active() && (m_dados.CodigoVendedor() > 0)) {
            try {
                if (pcCadastro->currentWidget() == tbsCidades)
                    m_dados.CarregarCidades();
                else if (pcCadastro->currentWidget() == tbsClientes)
                    m_dados.CarregarClientes();
            } catch (const std::exception& e) {
                MostrarErro(e);
            }
        }
    });
    // Changes the data source reports refresh the boxes that have no binding. This is hooked up
    // after the pages are built, since mostrarRegistro uses their widgets without testing for
    // null; the direct call that follows shows the state the data is in already.
    m_dados.DSVendedor->OnDataChange = [this](TDataSource&, TField*) { mostrarRegistro(); };
    mostrarRegistro();
    EstadoEdicao(false);
}

Tfrmcadvend::~Tfrmcadvend() = default;

void Tfrmcadvend::montarDados(QWidget* pagina) {
    TDataSource* fonte = m_dados.DSVendedor;
    const ColunasPessoa colunas = MontarColunasPessoa(pagina, fonte, QStringLiteral("CODVEND"), edtCodigo);
    QVBoxLayout* v = colunas.Pagina;
    QFormLayout *esq = colunas.Esquerda, *dir = colunas.Direita;
    edtNome = CaixaPessoa(esq, QStringLiteral("Nome:"), fonte, QStringLiteral("NOME"));
    edtCPF = CaixaPessoa(esq, QStringLiteral("CPF/CNPJ:"), fonte, QStringLiteral("CPF"), false);
    edtRG = CaixaPessoa(esq, QStringLiteral("RG / IE:"), fonte, QStringLiteral("RG"));
    edtTel = CaixaPessoa(esq, QStringLiteral("Telefone 1:"), fonte, QStringLiteral("TEL"), false);
    edtTel2 = CaixaPessoa(esq, QStringLiteral("Telefone 2:"), fonte, QStringLiteral("TEL2"), false);
    edtTel3 = CaixaPessoa(esq, QStringLiteral("Telefone 3:"), fonte, QStringLiteral("TEL3"), false);
    edtEmail = CaixaPessoa(esq, QStringLiteral("E-mail:"), fonte, QStringLiteral("EMAIL"), false);
    edtRua = CaixaPessoa(esq, QStringLiteral("Logradouro e nº:"), fonte, QStringLiteral("RUA"));
    edtBairro = CaixaPessoa(esq, QStringLiteral("Bairro:"), fonte, QStringLiteral("BAIRRO"));
    edtCidade = CaixaPessoa(esq, QStringLiteral("Cidade:"), fonte, QStringLiteral("CIDADE"));
    edtUF = CaixaPessoa(esq, QStringLiteral("UF:"), fonte, QStringLiteral("UF"), false);
    edtUF->SetEditMask(QStringLiteral(">AA"));
    edtCEP = CaixaPessoa(esq, QStringLiteral("CEP:"), fonte, QStringLiteral("CEP"), false);
    edtCEP->SetEditMask(QStringLiteral("99999-999"));
    edtDataNasc =
        CaixaPessoa(dir, QStringLiteral("Data Nascimento:"), fonte, QStringLiteral("DATA_NASC"), false);
    // Unbound and read-only: mostrarRegistro writes its text from m_dados.Idade().
    edtIdade = new QLineEdit;
    edtIdade->setObjectName(QStringLiteral("edtIdade"));
    edtIdade->setReadOnly(true);
    dir->addRow(QStringLiteral("Idade:"), edtIdade);
    edtDataAdmissao =
        CaixaPessoa(dir, QStringLiteral("Data Admissão:"), fonte, QStringLiteral("DATA_ADMISSAO"), false);
    edtDataDemissao =
        CaixaPessoa(dir, QStringLiteral("Data Demissão:"), fonte, QStringLiteral("DATA_DEMISSAO"), false);
    for (TDBEdit* d : {edtDataNasc, edtDataAdmissao, edtDataDemissao})
        d->SetEditMask(QStringLiteral("99/99/9999"));
    edtSalario = ValorPessoa(dir, QStringLiteral("Salário:"), fonte, QStringLiteral("SALARIO"));
    edtInsalubridade =
        ValorPessoa(dir, QStringLiteral("Insalubridade:"), fonte, QStringLiteral("INSALUBRIDADE"));
    edtTotalSalario = new QLineEdit;
    edtTotalSalario->setObjectName(QStringLiteral("edtTotalSalario"));
    edtTotalSalario->setReadOnly(true);
    dir->addRow(QStringLiteral("Total Salário:"), edtTotalSalario);
    edtPIS = CaixaPessoa(dir, QStringLiteral("PIS:"), fonte, QStringLiteral("PIS"), false);
    cbxCargo =
        ListaPessoa(dir, QStringLiteral("Cargo:"), fonte, QStringLiteral("CODCARGO"), m_dados.DSCargos,
                    QStringLiteral("CODCARGO"), QStringLiteral("DESCRICAO"), QStringLiteral("cbxCargo"));
    auto* marcas = new QHBoxLayout;
    chkInativo = MarcaPessoa(marcas, QStringLiteral("Inativo"), fonte, QStringLiteral("INATIVO"));
    dir->addRow(QString(), marcas);
    auto* assinatura = new QHBoxLayout;
    edtAssinatura = new TDBEdit;
    edtAssinatura->setObjectName(QStringLiteral("edtAssinatura"));
    edtAssinatura->SetDataSource(fonte);
    edtAssinatura->SetDataField(QStringLiteral("CAMINHO_ASSINATURA"));
    assinatura->addWidget(edtAssinatura, 1);
    btnAssinatura = new QPushButton(QStringLiteral("..."));
    btnAssinatura->setObjectName(QStringLiteral("btnAssinatura"));
    assinatura->addWidget(btnAssinatura);
    v->addWidget(new QLabel(QStringLiteral("Local Arquivo Imagem - Assinatura do Funcionário:")));
    v->addLayout(assinatura);
    auto* ir = new QFormLayout;
    edtIrCodigo = new QLineEdit;
    edtIrCodigo->setObjectName(QStringLiteral("edtIrCodigo"));
    ir->addRow(QStringLiteral("Código:"), edtIrCodigo);
    v->addLayout(ir);
    v->addStretch(1);
    auto* barra = new QHBoxLayout;
    v->addLayout(barra);
    // The connects below need the buttons, and this call is what creates them, so it has to come
    // first.
    BarraCadastro(barra, pagina, [this](Navegacao n) { m_dados.Navegar(n); }, QStringLiteral("navVendedor"),
                  {navegador, btnIncluir, btnSalvar, btnExcluir, btnAlterar});
    connect(btnIncluir, &QPushButton::clicked, this, &Tfrmcadvend::Incluir);
    connect(btnAlterar, &QPushButton::clicked, this, &Tfrmcadvend::Alterar);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrmcadvend::Excluir);
    connect(edtCPF, &QLineEdit::editingFinished, this, &Tfrmcadvend::documentoDeixado);
    LigarIrParaCodigo(
        edtIrCodigo, [this] { return m_dados.Editando(); },
        [this](const QString& t) { return m_dados.IrParaCodigo(t); },
        QStringLiteral("Colaborador não encontrado!"));
    connect(edtCEP, &QLineEdit::editingFinished, this,
            [this] { TentarMostrando([this] { m_dados.PreencherCEP(); }); });
    // UpdateRecord moves the typed amount into the record before mostrarRegistro recomputes the
    // total; in the other order the total would still use the old amount.
    for (TDBNumericEdit* e : {edtSalario, edtInsalubridade})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            m_dados.Vendedor().UpdateRecord();
            mostrarRegistro();
        });
    // The date text may not convert, so the update runs inside TentarMostrando. The age is redrawn
    // in either case, from whatever the record then holds.
    connect(edtDataNasc, &QLineEdit::editingFinished, this, [this] {
        TentarMostrando([&] { m_dados.Vendedor().UpdateRecord(); });
        mostrarRegistro();
    });
    connect(btnAssinatura, &QPushButton::clicked, this, [this] {
        if (!m_dados.Editando())
            return;
        QString arquivo;
        if (PromptForOpenFile(arquivo,
                              QStringLiteral("Arquivos BMP (*.bmp)|*.bmp|Todos os Arquivos (*.*)|*.*"),
                              QCoreApplication::applicationDirPath(), QStringLiteral("*.bmp"),
                              QStringLiteral("Selecione a Imagem")))
            m_dados.Vendedor()
                .FieldByName(QStringLiteral("CAMINHO_ASSINATURA"))
                .SetAsString(arquivo.left(200));
    });
}

// Builds the second page. The time, radio and password boxes made here have no data source, so
// adding another such box means extending both mostrarRegistro and gravarExtras.
void Tfrmcadvend::montarAdicionais(QWidget* pagina) {
    TDataSource* fonte = m_dados.DSVendedor;
    auto* form = new QFormLayout(pagina);
    edtCargaHoraria =
        ValorPessoa(form, QStringLiteral("Carga Horária Diária:"), fonte, QStringLiteral("CARGA_HORARIA"));
    edtSenhaColetor = new QLineEdit;
    edtSenhaColetor->setObjectName(QStringLiteral("edtSenhaColetor"));
    edtSenhaColetor->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha Coletor:"), edtSenhaColetor);
    memDadosAdic = new TDBMemo;
    memDadosAdic->setObjectName(QStringLiteral("memDadosAdic"));
    memDadosAdic->SetDataSource(fonte);
    memDadosAdic->SetDataField(QStringLiteral("DADOSADIC"));
    form->addRow(QStringLiteral("Dados Adicionais:"), memDadosAdic);
    edtValorHora = ValorPessoa(form, QStringLiteral("Valor Hora:"), fonte, QStringLiteral("VALOR_HORA"));
    // Creates a check box and a time box in one row. The pointers come in by reference because the
    // new widgets are assigned to members; nome gives the object names, so "HoraIni" makes
    // chkHoraIni and edtHoraIni. The check box stands for "has a value", as a QTimeEdit cannot
    // show an empty time.
    const auto hora = [&](const QString& rotulo, QCheckBox*& marca, QTimeEdit*& caixa, const char* nome) {
        auto* linha = new QHBoxLayout;
        marca = new QCheckBox;
        marca->setObjectName(QStringLiteral("chk") + QLatin1String(nome));
        caixa = new QTimeEdit;
        caixa->setObjectName(QStringLiteral("edt") + QLatin1String(nome));
        caixa->setDisplayFormat(QStringLiteral("HH:mm"));
        linha->addWidget(marca);
        linha->addWidget(caixa, 1);
        form->addRow(rotulo, linha);
        QObject::connect(marca, &QCheckBox::toggled, caixa, &QWidget::setEnabled);
    };
    hora(QStringLiteral("Hora Início Expediente:"), chkHoraIni, edtHoraIni, "HoraIni");
    hora(QStringLiteral("Hora Final Expediente:"), chkHoraFin, edtHoraFin, "HoraFin");
    memMsgExp = new TDBMemo;
    memMsgExp->setObjectName(QStringLiteral("memMsgExp"));
    memMsgExp->SetDataSource(fonte);
    memMsgExp->SetDataField(QStringLiteral("MSG_EXP"));
    form->addRow(QStringLiteral("Mensagem Expediente:"), memMsgExp);
    form->addRow(GrupoRadios(QStringLiteral("Impressão Pedidos WEB"), kPedidoWeb, -1, rgPedidoWeb,
                             QStringLiteral("rgPedidoWeb")));
    // These labels repeat the person's name and document on this page. They are collected in
    // m_nomes and m_documentos, as montarLista does with its own, so mostrarRegistro can update
    // them in a loop.
    auto* nome = new QLabel;
    auto* doc = new QLabel;
    m_nomes << nome;
    m_documentos << doc;
    form->addRow(QStringLiteral("Nome:"), nome);
    form->addRow(QStringLiteral("CPF/CNPJ:"), doc);
    edtComissao = ValorPessoa(form, QStringLiteral("Comissão %:"), fonte, QStringLiteral("P_COMISSAO"));
    form->addRow(GrupoRadios(QStringLiteral("Compartilhar recebimento"), kCompartilhar, -1, rgCompartilhar,
                             QStringLiteral("rgCompartilhar")));
    cbxSubordinado =
        ListaPessoa(form, QStringLiteral("Vendedor subordinado:"), fonte, QStringLiteral("CODVEND_SUB"),
                    m_dados.DSVendedores, QStringLiteral("CODVEND"), QStringLiteral("NOME"),
                    QStringLiteral("cbxSubordinado"));
}

// Builds one of the two list pages. texto is the button caption and also selects the object names:
// anything but "Adicionar Cidades" gets the customer names, so a new caption for the city button
// must be changed in these comparisons too.
QWidget* Tfrmcadvend::montarLista(QWidget* pagina, TDBGrid*& grade, QPushButton*& botao,
                                  const QString& texto) {
    auto* v = new QVBoxLayout(pagina);
    auto* form = new QFormLayout;
    v->addLayout(form);
    auto* nome = new QLabel;
    auto* doc = new QLabel;
    m_nomes << nome;
    m_documentos << doc;
    form->addRow(QStringLiteral("Nome:"), nome);
    form->addRow(QStringLiteral("CPF/CNPJ:"), doc);
    grade = new TDBGrid(pagina);
    grade->setObjectName(texto == QLatin1String("Adicionar Cidades") ? QStringLiteral("grdCidades")
                                                                     : QStringLiteral("grdClientes"));
    grade->SetReadOnly(true);
    v->addWidget(grade, 1);
    botao = new QPushButton(texto, pagina);
    botao->setObjectName(texto == QLatin1String("Adicionar Cidades")
                             ? QStringLiteral("btnAdicionarCidades")
                             : QStringLiteral("btnAdicionarClientes"));
    v->addWidget(botao, 0, Qt::AlignRight);
    return pagina;
}

// Called on data changes as well as after a save, so it must work with no record at all. Name,
// document, age and total salary are refreshed even during an edit; the unbound input boxes only
// outside one.
void Tfrmcadvend::mostrarRegistro() {
    const TDBQuery& v = m_dados.Vendedor();
    const bool tem = v.Active() && (!v.IsEmpty() || m_dados.Editando());
    const QString nome = tem ? v.FieldByName(QStringLiteral("NOME")).AsString() : QString();
    const QString doc = tem ? v.FieldByName(QStringLiteral("CPF")).AsString() : QString();
    for (QLabel* l : m_nomes)
        l->setText(nome);
    for (QLabel* l : m_documentos)
        l->setText(doc);
    edtIdade->setText(m_dados.Idade());
    edtTotalSalario->setText(QLocale().toCurrencyString(m_dados.TotalSalarioAtual().toDouble()));
    // Data changes also arrive while the user edits. Reloading the unbound boxes then would
    // overwrite hours, options or a password typed but not yet written by gravarExtras.
    if (m_dados.Editando())
        return;
    // The boxes the record does not bind: shown as the row stands.
    const auto horaDe = [&](const char* c, QCheckBox* marca, QTimeEdit* caixa) {
        // A missing column is treated like a null one: check box off, time box disabled at 00:00.
        // A row holding 08:30 gives a checked box and 08:30.
        const TField* f = tem ? v.FindField(QString::fromLatin1(c)) : nullptr;
        const bool definida = f && !f->IsNull();
        marca->setChecked(definida);
        // Set directly as well, because toggled is not emitted when setChecked leaves the state
        // unchanged.
        caixa->setEnabled(definida);
        caixa->setTime(definida ? f->AsDateTime().time() : QTime(0, 0));
    };
    horaDe("HORA_INI_EXP", chkHoraIni, edtHoraIni);
    horaDe("HORA_FIN_EXP", chkHoraFin, edtHoraFin);
    const auto radio = [&](const char* c, QButtonGroup* grupo, const QStringList& opcoes) {
        // Finds the stored text in the option list: "Folha A4" gives 1, while an empty or unlisted
        // text gives -1 and leaves the group with nothing checked.
        const int i = tem ? int(opcoes.indexOf(v.FieldByName(QString::fromLatin1(c)).AsString())) : -1;
        // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity
        // is lifted while the group is cleared and restored before the new choice is set.
        grupo->setExclusive(false);
        for (QAbstractButton* b : grupo->buttons())
            b->setChecked(false);
        grupo->setExclusive(true);
        if (i >= 0)
            grupo->button(i)->setChecked(true);
    };
    radio("LAYOUT_PEDIDO_WEB", rgPedidoWeb, kPedidoWeb);
    radio("COMPARTILHAR_RECEBIMENTO", rgCompartilhar, kCompartilhar);
    try {
        edtSenhaColetor->setText(tem ? m_dados.SenhaColetor() : QString());
    } catch (const std::exception&) {
        // A value protected with another installation's key cannot be shown; typing a new one replaces it.
        edtSenhaColetor->clear();
    }
}

// Copies the unbound boxes into the record's fields. Salvar calls it after UpdateRecord and before
// m_dados.Salvar, while the record is still in edit.
void Tfrmcadvend::gravarExtras() {
    TDBQuery& v = m_dados.Vendedor();
    const auto hora = [&](const char* c, QCheckBox* marca, QTimeEdit* caixa) {
        TField& f = v.FieldByName(QString::fromLatin1(c));
        // An unchecked box stores null, not 00:00, which keeps "no hour set" distinct from
        // midnight.
        if (marca->isChecked())
            f.SetValue(caixa->time());
        else
            f.Clear();
    };
    hora("HORA_INI_EXP", chkHoraIni, edtHoraIni);
    hora("HORA_FIN_EXP", chkHoraFin, edtHoraFin);
    // With nothing checked, checkedId is -1, which is no valid index into the list; the field then
    // keeps its present value. The same goes for rgCompartilhar.
    if (rgPedidoWeb->checkedId() >= 0)
        v.FieldByName(QStringLiteral("LAYOUT_PEDIDO_WEB")).SetAsString(kPedidoWeb[rgPedidoWeb->checkedId()]);
    if (rgCompartilhar->checkedId() >= 0)
        v.FieldByName(QStringLiteral("COMPARTILHAR_RECEBIMENTO"))
            .SetAsString(kCompartilhar[rgCompartilhar->checkedId()]);
    m_dados.DefinirSenhaColetor(edtSenhaColetor->text());
}

void Tfrmcadvend::EstadoEdicao(bool editando) {
    EstadoCadastro({navegador, btnIncluir, btnSalvar, btnExcluir, btnAlterar}, editando);
}

// The page is switched first so that the box to focus is visible. The field name comes from
// EPessoaInvalida or from the document check.
void Tfrmcadvend::focar(const QString& campo) {
    pcCadastro->setCurrentWidget(tbsDados);
    FocarCampo(this, campo);
}

void Tfrmcadvend::Incluir() {
    if (!TentarMostrando([&] { m_dados.Incluir(); }))
        return;
    EstadoEdicao(true);
    pcCadastro->setCurrentWidget(tbsDados);
    edtNome->setFocus();
}

// No result is returned by m_dados.Alterar here, so Editando tells whether editing began; if not,
// the buttons stay as they are.
void Tfrmcadvend::Alterar() {
    m_dados.Alterar();
    if (!m_dados.Editando())
        return;
    EstadoEdicao(true);
    edtCodigo->setFocus();
}

// Returns true only when the record was stored; with no edit in progress it returns false without
// a message. On failure the button state is left alone, so the user can correct the data and save
// again.
bool Tfrmcadvend::Salvar() {
    if (!m_dados.Editando())
        return false;
    try {
        Ampulheta ampulheta;
        // Pending text in the bound boxes goes into the record first, since the box still being
        // typed in may not have passed its value on yet.
        m_dados.Vendedor().UpdateRecord();
        gravarExtras();
        m_dados.Salvar();
    } catch (const EPessoaInvalida& e) {
        ShowMessage(e.Message());
        focar(e.Campo);
        return false;
    } catch (const std::exception& e) {
        MostrarErro(e);
        return false;
    }
    EstadoEdicao(false);
    // Editing is over, so this call gets past the early return in mostrarRegistro and shows the
    // unbound boxes as stored.
    mostrarRegistro();
    return true;
}

void Tfrmcadvend::Excluir() {
    if (m_dados.CodigoVendedor() <= 0 || m_dados.Editando())
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este colaborador?"), mtConfirmation,
                   mbYesNo, 0) != mrYes)
        return;
    TentarMostrando([&] { m_dados.Excluir(); });
}

// The dialog's choice is not read here: the codes come back through Tfrmconsvend::ReceberCidades.
// Opening it needs a record in edit, because the cities are added to that record.
void Tfrmcadvend::AdicionarCidades() {
    if (!m_dados.Editando())
        return;
    TFrmConsCidade dialogo(m_dados.Sessao(), this, true);
    ExecutarEscolha(dialogo);
}

void Tfrmcadvend::AdicionarClientes() {
    if (!m_dados.Editando())
        return;
    TFrmConsCliVenda picker(m_dados.Sessao(), this, true);
    ExecutarEscolha(picker);
}

// Runs when the CPF/CNPJ box is left, and acts in edit mode only. The messages are shown in order
// first and the focus moves after them, since a message box takes the focus itself.
void Tfrmcadvend::documentoDeixado() {
    if (!m_dados.Editando())
        return;
    VerificacaoDocumentoVendedor r;
    if (!TentarMostrando([&] { r = m_dados.VerificarDocumento(); }))
        return;
    for (const QString& m : r.Mensagens)
        ShowMessage(m);
    if (!r.Foco.isEmpty())
        focar(r.Foco);
}

// Runs each time the register becomes visible, for example when its tab is selected, so it follows
// the row last chosen in the list.
void Tfrmcadvend::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    LocalizarAtual();
}

void Tfrmcadvend::LocalizarAtual() {
    TentarMostrando([this] { m_dados.LocalizarDaConsulta(); });
}

// ---- search ------------------------------------------------------------------------------------------

Tfrmconsvend::Tfrmconsvend(const SessaoBanco& sessao, QWidget* parent)
    : TTelaPesquisa(parent), m_dados(std::make_unique<VendedorDados>(sessao)) {
    setObjectName(QStringLiteral("frmconsvend"));
    // The ordering applies at the next change of the box.
    montar(QStringLiteral("Colaboradores"), {QStringLiteral("Nome"), QStringLiteral("Logradouro")},
           m_dados->DSConsulta, m_dados->Lista());
    grdConsulta->Model()->SetColumns({{QStringLiteral("CODVEND"), QStringLiteral("Código")},
                                      {QStringLiteral("NOME"), QStringLiteral("Nome")},
                                      {QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ")},
                                      {QStringLiteral("TEL"), QStringLiteral("Telefone")},
                                      {QStringLiteral("RUA"), QStringLiteral("Logradouro")},
                                      {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                                      {QStringLiteral("UF"), QStringLiteral("UF")}});
    PintarLinhasPares(grdConsulta, [this](int row, QColor& texto) {
        // A null INATIVO reads as false, so such a row is drawn in black like an active one.
        texto = m_dados->Consulta().ValueAt(row, QStringLiteral("INATIVO")).toBool()
                    ? palette().color(QPalette::Inactive, QPalette::WindowText).lighter(160)
                    : QColor(Qt::black);
    });
    frmcadvend = new Tfrmcadvend(*m_dados, tbsCadastro);
    acoplar(frmcadvend);
}

Tfrmconsvend::~Tfrmconsvend() = default;

// Index 1 of the ordering box matches the second caption given to montar; any other index,
// including -1, orders by name.
void Tfrmconsvend::Pesquisar() {
    try {
        m_dados->Pesquisar(edtPesquisar->text(), chkIncidencia->isChecked(),
                           cbxOrdenacao->currentIndex() == 1 ? OrdemVendedor::Logradouro
                                                             : OrdemVendedor::Nome);
        if (TField* f = m_dados->Consulta().FindField(QStringLiteral("CODVEND")))
            f->DisplayFormat = QStringLiteral("000000");
    } catch (const std::exception& e) {
        MostrarErro(e);
    }
}

// The page is switched before the search because showing the register runs LocalizarAtual, which
// would otherwise follow the list after AbrirVendedor had opened a record directly. When
// LocalizarOuAbrir returns true, the register is positioned from the list again.
void Tfrmconsvend::LocalizaCadastro(int codigo) {
    PageControl1->setCurrentWidget(tbsCadastro);
    if (LocalizarOuAbrir(*m_dados, QStringLiteral("CODVEND"), codigo,
                         [this](int c) { m_dados->AbrirVendedor(c); }))
        frmcadvend->LocalizarAtual();
}

bool Tfrmconsvend::editando() const {
    return m_dados->Editando();
}

// Both halves are needed: Cancelar ends the edit in the data, EstadoEdicao returns the buttons to
// browsing.
void Tfrmconsvend::descartar() {
    m_dados->Cancelar();
    frmcadvend->EstadoEdicao(false);
}

// aba must equal "Colaboradores", the text passed to montar; for another tab the method returns
// false and changes nothing. Renaming it means changing this comparison and the one in
// ReceberClientes.
bool Tfrmconsvend::ReceberCidades(const QString& aba, const QList<int>& codigos) {
    if (aba != QLatin1String("Colaboradores"))
        return false;
    m_dados->AdicionarCidades(codigos);
    return true;
}

// Same test and return values as ReceberCidades, for customers. An exception from
// AdicionarClientes goes on to the caller, since nothing is caught here.
bool Tfrmconsvend::ReceberClientes(const QString& aba, const QList<ClienteEscolhido>& c) {
    if (aba != QLatin1String("Colaboradores"))
        return false;
    m_dados->AdicionarClientes(c);
    return true;
}
