#include "finance/frm_cheques.h"

#include "finance/frm_cons_det_pagto.h"

#include "components/ruve_cep.h"
#include "finance/caixa.h"
#include "finance/finance_exceptions.h"
#include "finance/quitar_pagar.h"
#include "finance/quitar_receber.h"
#include "host/familia_consultas.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using talvex::finance::Cheque;
using talvex::finance::Cheques;

namespace {

const char* const kFormatoData = "dd/MM/yyyy";

QDate dataCheque(const QLineEdit* e) {
    return QDate::fromString(e->text(), QString::fromLatin1(kFormatoData));
}

QString textoData(const QDate& d) {
    return d.isValid() ? d.toString(QString::fromLatin1(kFormatoData)) : QString();
}

void encherCombo(QComboBox* c, const QList<QPair<int, QString>>& itens) {
    c->clear();
    for (const auto& [cod, nome] : itens)
        c->addItem(nome, cod);
    c->setCurrentIndex(-1);
}

void escolherCombo(QComboBox* c, const QVariant& valor) {
    c->setCurrentIndex(valor.isNull() ? -1 : c->findData(valor));
}

int codigoCombo(const QComboBox* c) {
    return c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

QGroupBox* grupoOpcoes(QWidget* pai, const QString& titulo, const QStringList& itens, QButtonGroup*& grupo) {
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    grupo = new QButtonGroup(g);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), g);
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

void marcarOpcao(QButtonGroup* g, int id) {
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(g->id(b) == id);
    g->setExclusive(true);
}

} // namespace

TfrmChequesBase::TfrmChequesBase(const talvex::finance::ConsultasQuitacao& dados,
                                 std::unique_ptr<Cheques> cheques, const QString& titulo, QWidget* parent)
    : QDialog(parent), Dados(std::move(cheques)), m_dados(dados) {
    setWindowTitle(titulo);
}

TfrmChequesBase::~TfrmChequesBase() = default;

void TfrmChequesBase::montar(QWidget* acima) {
    auto* raiz = new QVBoxLayout(this);
    // Tight spacing: the payments dialog, with its company and customer boxes above, fits a 1366x768 display.
    raiz->setSpacing(4);
    if (acima)
        raiz->addWidget(acima);
    GroupTipoCh =
        grupoOpcoes(this, QStringLiteral("Selecione a opção"),
                    {QStringLiteral("Cheque a Vista"), QStringLiteral("Cheque a Prazo")}, RadioGroupTipoCh);
    raiz->addWidget(GroupTipoCh);

    auto* grade = new QGridLayout;
    raiz->addLayout(grade);
    auto edit = [&](QLineEdit*& e, const char* rotulo, int linha, int coluna, int tamanho, QGridLayout* g) {
        e = new QLineEdit(this);
        e->setMaxLength(tamanho);
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, coluna);
        g->addWidget(e, linha, coluna + 1);
    };
    edit(DBEditNumCh, "Nº Cheque:", 0, 0, 9, grade);
    edit(DBEditValor, "Valor:", 0, 2, 20, grade);
    edit(DBEditEmissao, "Data Emissão:", 1, 0, 10, grade);
    edit(DBEditCompensacao, "Data Compensação:", 1, 2, 10, grade);
    for (QLineEdit* e : {DBEditEmissao, DBEditCompensacao})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    DBEditNumCh->setValidator(new QIntValidator(0, 999999999, DBEditNumCh));
    DBEditValor->setAlignment(Qt::AlignRight);
    edit(DBEdit5, "Nº Banco:", 2, 0, 3, grade);
    grade->addWidget(new QLabel(QStringLiteral("Nome do banco:"), this), 2, 2);
    DBLookupComboBoxBanco = new QComboBox(this);
    for (const auto& [cod, nome] : Dados->Bancos())
        DBLookupComboBoxBanco->addItem(nome, cod);
    DBLookupComboBoxBanco->setCurrentIndex(-1);
    grade->addWidget(DBLookupComboBoxBanco, 2, 3);
    edit(DBEditAgencia, "Nº Agência:", 3, 0, 6, grade);
    edit(DBEditConta, "Nº Conta Corrente", 3, 2, 20, grade);

    GroupBoxTerceiros = new QGroupBox(QStringLiteral("Terceiros"), this);
    auto* gt = new QGridLayout(GroupBoxTerceiros);
    edit(DBEditCedente, "Nome do Cedente:", 0, 0, 100, gt);
    edit(DBEditLogradouro, "Logradouro:", 1, 0, 100, gt);
    edit(DBEditNumero, "Número:", 1, 2, 20, gt);
    edit(DBEditComplemento, "Complemento:", 2, 0, 100, gt);
    edit(DBEditBairro, "Bairro:", 2, 2, 100, gt);
    edit(DBEditCidade, "Cidade:", 3, 0, 100, gt);
    edit(DBEditUF, "UF:", 3, 2, 2, gt);
    edit(DBEditTelefone, "Telefone:", 4, 0, 20, gt);
    edit(DBEdit16, "CEP:", 4, 2, 10, gt);
    for (QLineEdit* e : {DBEditCedente, DBEditLogradouro, DBEditBairro, DBEditCidade, DBEditUF})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    raiz->addWidget(GroupBoxTerceiros);

    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(new QLabel(QStringLiteral("Selecione a Conta:"), this));
    ContaLancamento = new QComboBox(this);
    ContaLancamento->setMinimumWidth(250);
    encherCombo(ContaLancamento, Dados->ContasEmpresa());
    linhaConta->addWidget(ContaLancamento, 1);
    raiz->addLayout(linhaConta);

    auto* nav = new QHBoxLayout;
    QFont negrito = font();
    negrito.setBold(true);
    for (auto [b, texto] :
         {std::pair{&BtnIncluir, "Incluir Cheque"}, std::pair{&BtnExcluir, "Excluir Cheque"},
          std::pair{&BtnAlterar, "Alterar Cheque"}, std::pair{&BtnSalvar, "Salvar Cheque"},
          std::pair{&BtnCancelar, "Cancelar Cheque"}}) {
        *b = new QPushButton(QString::fromUtf8(texto), this);
        (*b)->setToolTip((*b)->text());
        (*b)->setFont(negrito);
        (*b)->setAutoDefault(false);
        nav->addWidget(*b);
    }
    raiz->addLayout(nav);

    raiz->addWidget(new QLabel(QStringLiteral("Cheques inseridos:"), this));
    GridCheques = new QTableWidget(0, 7, this);
    GridCheques->setHorizontalHeaderLabels({QStringLiteral("Nome do Banco"), QStringLiteral("Nº Agência"),
                                            QStringLiteral("Nº Conta"), QStringLiteral("Nº Cheque"),
                                            QStringLiteral("Valor"), QStringLiteral("Emissão"),
                                            QStringLiteral("Compensação")});
    GridCheques->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCheques->setSelectionMode(QAbstractItemView::SingleSelection);
    GridCheques->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCheques->horizontalHeader()->setStretchLastSection(true);
    GridCheques->setMinimumHeight(120);
    raiz->addWidget(GridCheques);

    connect(BtnIncluir, &QPushButton::clicked, this, &TfrmChequesBase::Incluir);
    connect(BtnExcluir, &QPushButton::clicked, this, &TfrmChequesBase::Excluir);
    connect(BtnAlterar, &QPushButton::clicked, this, &TfrmChequesBase::Alterar);
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &TfrmChequesBase::Cancelar);
    connect(DBEdit5, &QLineEdit::editingFinished, this, &TfrmChequesBase::DBEdit5Exit);
    connect(DBLookupComboBoxBanco, &QComboBox::activated, this, [this] {
        DBEdit5->setText(DBLookupComboBoxBanco->currentData().toString());
        DBEdit5Exit();
    });
    connect(DBEdit16, &QLineEdit::editingFinished, this, &TfrmChequesBase::DBEdit16Exit);
    connect(GridCheques, &QTableWidget::cellClicked, this,
            [this](int linha, int) { selecionarGrade(linha); });

    carregarGrade();
    Incluir();
}

QWidget* TfrmChequesBase::campo(const QString& coluna) const {
    if (coluna == QLatin1String("NUMBANCO"))
        return DBEdit5;
    if (coluna == QLatin1String("VALOR"))
        return DBEditValor;
    if (coluna == QLatin1String("DATAEMISSAO"))
        return DBEditEmissao;
    if (coluna == QLatin1String("DATACOMPENSACAO"))
        return DBEditCompensacao;
    if (coluna == QLatin1String("CODCC"))
        return ContaLancamento;
    return GroupTipoCh;
}

void TfrmChequesBase::paraTela() {
    const Cheque& c = Atual;
    marcarOpcao(RadioGroupTipoCh, c.Tipo);
    DBEditNumCh->setText(c.NumCh > 0 ? QString::number(c.NumCh) : QString());
    DBEditValor->setText(talvex::finance::DuasCasas(c.Valor));
    DBEditEmissao->setText(textoData(c.DataEmissao));
    DBEditCompensacao->setText(textoData(c.DataCompensacao));
    DBEdit5->setText(c.NumBanco);
    escolherCombo(DBLookupComboBoxBanco, c.NumBanco.isEmpty() ? QVariant() : QVariant(c.NumBanco));
    DBEditAgencia->setText(c.NumAg);
    DBEditConta->setText(c.NumCC);
    DBEditCedente->setText(c.NomeCedente);
    DBEditLogradouro->setText(c.Logradouro);
    DBEditNumero->setText(c.Numero);
    DBEditComplemento->setText(c.Complemento);
    DBEditBairro->setText(c.Bairro);
    DBEditCidade->setText(c.Cidade);
    DBEditUF->setText(c.UF);
    DBEditTelefone->setText(c.Tel1);
    DBEdit16->setText(c.Cep);
    const bool livre = m_editando;
    for (QWidget* w : std::initializer_list<QWidget*>{GroupTipoCh, DBEditNumCh, DBEditValor, DBEditEmissao,
                                                      DBEditCompensacao, DBEdit5, DBLookupComboBoxBanco,
                                                      DBEditAgencia, DBEditConta, GroupBoxTerceiros})
        w->setEnabled(livre);
    BtnSalvar->setEnabled(livre);
    BtnCancelar->setEnabled(livre);
    BtnIncluir->setEnabled(!livre);
    BtnAlterar->setEnabled(!livre && c.Codigo > 0);
    BtnExcluir->setEnabled(c.Codigo > 0 && !livre);
}

void TfrmChequesBase::daTela() {
    Cheque& c = Atual;
    c.Tipo = RadioGroupTipoCh->checkedId();
    c.NumCh = DBEditNumCh->text().trimmed().toInt();
    const std::optional<Currency> v = talvex::finance::ValorDigitado(DBEditValor->text());
    c.Valor = v ? *v : Currency();
    c.DataEmissao = dataCheque(DBEditEmissao);
    c.DataCompensacao = dataCheque(DBEditCompensacao);
    c.NumBanco = DBEdit5->text().trimmed();
    c.NumAg = DBEditAgencia->text().trimmed();
    c.NumCC = DBEditConta->text().trimmed();
    c.NomeCedente = DBEditCedente->text();
    c.Logradouro = DBEditLogradouro->text();
    c.Numero = DBEditNumero->text();
    c.Complemento = DBEditComplemento->text();
    c.Bairro = DBEditBairro->text();
    c.Cidade = DBEditCidade->text();
    c.UF = DBEditUF->text();
    c.Tel1 = DBEditTelefone->text();
    c.Cep = DBEdit16->text();
}

void TfrmChequesBase::carregarGrade() {
    const QList<Cheque> lista = Dados->Lista();
    GridCheques->setRowCount(int(lista.size()));
    for (int i = 0; i < lista.size(); ++i) {
        const Cheque& c = lista[i];
        const QStringList t{c.NomeBanco,
                            c.NumAg,
                            c.NumCC,
                            c.NumCh > 0 ? QString::number(c.NumCh) : QString(),
                            talvex::finance::DuasCasas(c.Valor),
                            textoData(c.DataEmissao),
                            textoData(c.DataCompensacao)};
        for (int k = 0; k < t.size(); ++k) {
            auto* item = new QTableWidgetItem(t[k]);
            item->setData(Qt::UserRole, c.Codigo);
            GridCheques->setItem(i, k, item);
        }
    }
}

void TfrmChequesBase::selecionarGrade(int linha) {
    if (m_editando || linha < 0 || linha >= GridCheques->rowCount())
        return;
    try {
        Atual = Dados->Ler(GridCheques->item(linha, 0)->data(Qt::UserRole).toInt());
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
        return;
    }
    paraTela();
}

void TfrmChequesBase::Incluir() {
    Atual = Dados->Novo();
    m_editando = true;
    paraTela();
    GroupTipoCh->setFocus();
}

void TfrmChequesBase::Alterar() {
    if (Atual.Codigo <= 0)
        return;
    m_editando = true;
    paraTela();
}

bool TfrmChequesBase::Salvar() {
    if (!m_editando)
        return false;
    daTela();
    const bool novo = Atual.Codigo == 0;
    try {
        Dados->Conferir(Atual);
        int codCC = 0;
        bool lancar = false;
        if (!perguntar(codCC, lancar))
            return false;
        Dados->Salvar(Atual, codCC, lancar);
    } catch (const talvex::finance::EChequeRecusado& e) {
        ShowMessage(e.Message());
        if (QWidget* w = campo(e.Campo))
            w->setFocus();
        return false;
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        return false;
    }
    m_editando = false;
    carregarGrade();
    paraTela();
    ShowMessage(novo ? QStringLiteral("Cheque adicionado com sucesso!")
                     : QStringLiteral("Cheque alterado com sucesso!"));
    return true;
}

bool TfrmChequesBase::perguntar(int& codCC, bool& lancar) {
    codCC = codigoCombo(ContaLancamento);
    lancar = codCC > 0 && MessageDlg(QStringLiteral("Incluir lançamento em Conta?"), mtConfirmation,
                                     {mbYes, mbNo}) == mrYes;
    return true;
}

void TfrmChequesBase::Cancelar() {
    if (!m_editando)
        return;
    m_editando = false;
    if (Atual.Codigo > 0) {
        try {
            Atual = Dados->Ler(Atual.Codigo);
        } catch (const ERUVeException&) {
            Atual = Cheque();
        }
    } else {
        Atual = Cheque();
    }
    paraTela();
}

void TfrmChequesBase::Excluir() {
    if (m_editando || Atual.Codigo <= 0)
        return;
    try {
        Dados->Excluir(Atual.Codigo);
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro: ") + e.Message());
        return;
    }
    Atual = Cheque();
    carregarGrade();
    paraTela();
}

void TfrmChequesBase::DBEdit5Exit() {
    if (!m_editando)
        return;
    daTela();
    if (Dados->PreencherConta(Atual))
        paraTela();
    escolherCombo(DBLookupComboBoxBanco, Atual.NumBanco.isEmpty() ? QVariant() : QVariant(Atual.NumBanco));
}

void TfrmChequesBase::DBEdit16Exit() {
    // The postal-code look-up reads only the workstation's settings.
    talvex::host::ContextoEmpresa contexto;
    contexto.Ini = m_dados.Ini;
    talvex::host::FamiliaConsultas* consultas = talvex::host::ConsultasDaExecucao(contexto);
    if (!m_editando || DBEdit16->text().trimmed().isEmpty() || !consultas)
        return;
    daTela();
    try {
        if (Cheques::PreencherCEP(Atual, *consultas->RUVeCEP1))
            paraTela();
    } catch (const ERUVeException& e) {
        // The address stays as typed.
        ShowMessage(e.Message());
    }
}

void TfrmChequesBase::closeEvent(QCloseEvent* e) {
    // A cheque not saved is discarded.
    m_editando = false;
    QDialog::closeEvent(e);
}

TfrmChContReceberCliente::TfrmChContReceberCliente(const talvex::finance::ConsultasQuitacao& dados,
                                                   const QString& usuario,
                                                   talvex::finance::QuitacaoReceber& quitacao,
                                                   QWidget* parent)
    : TfrmChequesBase(dados,
                      std::make_unique<Cheques>(*dados.ZConnectionDB,
                                                talvex::finance::TLadoCheque::lcRecebido,
                                                quitacao.ParcelaDosCheques(), usuario),
                      QStringLiteral("Recebimentos - Cadastro de Cheque"), parent) {
    setObjectName(QStringLiteral("frmChContReceberCliente"));
    auto* q = &quitacao;
    // What is still to be received, after the cheques saved so far.
    Dados->ValorSugerido = [q] {
        return q->soma_total_parcelas - q->total_desconto + q->total_acrescimo - q->TotalCheque;
    };
    Dados->AoSomar = [q](const Currency& d) {
        q->TotalCheque += d;
        q->total_recebido = q->TotalCheque;
    };
    montar(nullptr);
    DBLookupComboBoxConta = ContaLancamento;
}

TfrmChContPagarCliente::TfrmChContPagarCliente(const talvex::finance::ConsultasQuitacao& dados,
                                               const QString& usuario,
                                               talvex::finance::QuitacaoPagar& quitacao, QWidget* parent)
    : TfrmChequesBase(dados,
                      std::make_unique<Cheques>(*dados.ZConnectionDB, talvex::finance::TLadoCheque::lcEmitido,
                                                quitacao.ParcelaDosCheques(), usuario),
                      QStringLiteral("Pagamentos - Cadastro de Cheque"), parent) {
    setObjectName(QStringLiteral("frmChContPagarCliente"));
    auto* q = &quitacao;
    Dados->ValorSugerido = [q] { return q->total_pagar - q->Atual().VlCheque; };
    Dados->AoSomar = [q](const Currency& d) { q->SomarCheque(d); };

    auto* topo = new QWidget(this);
    auto* lt = new QVBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);
    GroupOpcaoCH =
        grupoOpcoes(topo, QStringLiteral("Selecione a opção"),
                    {QStringLiteral("Cliente/Terceiro"), QStringLiteral("Empresa")}, RadioGroupOpcaoCH);
    // The import command beside the choices, so that the dialog stays short.
    auto* opcao = new QHBoxLayout;
    opcao->addWidget(GroupOpcaoCH, 1);
    lt->addLayout(opcao);
    auto* linha = new QHBoxLayout;
    lt->addLayout(linha);
    GroupBoxEmpresa = new QGroupBox(QStringLiteral("Empresa"), topo);
    auto* ge = new QGridLayout(GroupBoxEmpresa);
    ge->addWidget(new QLabel(QStringLiteral("Empresa:"), GroupBoxEmpresa), 0, 0);
    DBLookupComboBox3 = new QComboBox(GroupBoxEmpresa);
    DBLookupComboBox3->setMinimumWidth(200);
    ge->addWidget(DBLookupComboBox3, 0, 1);
    ge->addWidget(new QLabel(QStringLiteral("Cód. Empresa:"), GroupBoxEmpresa), 1, 0);
    DBEdit17 = new QLineEdit(GroupBoxEmpresa);
    DBEdit17->setReadOnly(true);
    ge->addWidget(DBEdit17, 1, 1);
    linha->addWidget(GroupBoxEmpresa);
    GroupBoxCliente = new QGroupBox(QStringLiteral("Cliente"), topo);
    auto* gc = new QGridLayout(GroupBoxCliente);
    gc->addWidget(new QLabel(QStringLiteral("Cliente:"), GroupBoxCliente), 0, 0);
    DBLookupComboBoxCliente = new QComboBox(GroupBoxCliente);
    DBLookupComboBoxCliente->setMinimumWidth(200);
    gc->addWidget(DBLookupComboBoxCliente, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Cód. Cliente:"), GroupBoxCliente), 1, 0);
    DBEditCodCliente = new QLineEdit(GroupBoxCliente);
    DBEditCodCliente->setReadOnly(true);
    gc->addWidget(DBEditCodCliente, 1, 1);
    linha->addWidget(GroupBoxCliente);
    BitBtnImportaCheque = new QPushButton(QStringLiteral("&Importar Cheque Recebido"), topo);
    opcao->addWidget(BitBtnImportaCheque, 0, Qt::AlignBottom);

    encherCombo(DBLookupComboBox3, Dados->ContasEmpresa());
    encherCombo(DBLookupComboBoxCliente, Dados->Clientes());
    connect(RadioGroupOpcaoCH, &QButtonGroup::idClicked, this,
            &TfrmChContPagarCliente::RadioGroupOpcaoCHClick);
    const auto codigo = [](QComboBox* c, QLineEdit* e) {
        connect(c, &QComboBox::currentIndexChanged, e, [c, e] {
            const int cod = codigoCombo(c);
            e->setText(cod > 0 ? QString::number(cod) : QString());
        });
    };
    codigo(DBLookupComboBox3, DBEdit17);
    codigo(DBLookupComboBoxCliente, DBEditCodCliente);
    // A company or a customer chosen brings its account data.
    connect(DBLookupComboBox3, &QComboBox::activated, this, &TfrmChContPagarCliente::DBEdit5Exit);
    connect(DBLookupComboBoxCliente, &QComboBox::activated, this, &TfrmChContPagarCliente::DBEdit5Exit);
    montar(topo);
    // Both choices in one row, with the import command after them.
    layout()->removeWidget(GroupTipoCh);
    opcao->insertWidget(1, GroupTipoCh, 1);
    DBLookupComboBox1 = ContaLancamento;
    connect(BitBtnImportaCheque, &QPushButton::clicked, this, [this] {
        auto origem = TfrmConsDetPagtoContRecebida::SelecaoRecebimentos
                          ? TfrmConsDetPagtoContRecebida::SelecaoRecebimentos()
                          : std::nullopt;
        TfrmConsDetPagtoContRecebida consulta(m_dados, origem.value_or(talvex::finance::FiltroCheques{}),
                                              this, this);
        consulta.exec();
    });
}

void TfrmChContPagarCliente::ReceberRepasse(const talvex::finance::Cheque& c) {
    if (m_editando)
        daTela(); // what was typed on the cheque being edited stays, except what the import brings
    else
        Incluir();
    Atual.Opcao = c.Opcao;
    Atual.CodEmpresa = 0;
    Atual.CodCli = c.CodCli;
    Atual.CodCCCli = c.CodCCCli;
    Atual.Valor = c.Valor;
    Atual.DataEmissao = c.DataEmissao;
    Atual.DataCompensacao = c.DataCompensacao;
    Atual.Tipo = c.Tipo;
    Atual.NumBanco = c.NumBanco;
    Atual.NumAg = c.NumAg;
    Atual.NumCC = c.NumCC;
    Atual.NumCh = c.NumCh;
    Atual.NomeBanco = c.NomeBanco;
    Atual.Razao = c.Razao;
    paraTela();
}

void TfrmChContPagarCliente::RadioGroupOpcaoCHClick(int opcao) {
    Atual.Opcao = opcao;
    const bool empresa = opcao == 1;
    GroupBoxEmpresa->setEnabled(m_editando && empresa);
    GroupBoxCliente->setEnabled(m_editando && !empresa);
    GroupBoxTerceiros->setEnabled(m_editando && !empresa);
    ContaLancamento->setEnabled(m_editando && !empresa);
    (empresa ? static_cast<QWidget*>(DBLookupComboBox3) : GroupTipoCh)->setFocus();
}

void TfrmChContPagarCliente::paraTela() {
    TfrmChequesBase::paraTela();
    marcarOpcao(RadioGroupOpcaoCH, Atual.Opcao);
    escolherCombo(DBLookupComboBox3, Atual.CodEmpresa > 0 ? QVariant(Atual.CodEmpresa) : QVariant());
    escolherCombo(DBLookupComboBoxCliente, Atual.CodCli > 0 ? QVariant(Atual.CodCli) : QVariant());
    GroupOpcaoCH->setEnabled(m_editando);
    const bool empresa = Atual.Opcao == 1;
    GroupBoxEmpresa->setEnabled(m_editando && Atual.Opcao != 0);
    GroupBoxCliente->setEnabled(m_editando && !empresa);
    GroupBoxTerceiros->setEnabled(m_editando && !empresa);
    ContaLancamento->setEnabled(m_editando && !empresa);
}

void TfrmChContPagarCliente::daTela() {
    TfrmChequesBase::daTela();
    Atual.Opcao = RadioGroupOpcaoCH->checkedId();
    Atual.CodEmpresa = codigoCombo(DBLookupComboBox3);
    Atual.CodCli = Atual.Opcao == 1 ? -1 : codigoCombo(DBLookupComboBoxCliente);
}

bool TfrmChContPagarCliente::perguntar(int& codCC, bool& lancar) {
    codCC = codigoCombo(ContaLancamento);
    lancar = false;
    if (Atual.Opcao == 1)
        return true;
    lancar =
        MessageDlg(QStringLiteral("Incluir lançamento em Conta?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
    return true;
}
