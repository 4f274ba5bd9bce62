#include "services/frm_prestserv.h"

#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/frm_imp_servicos.h"
#include "services/importa_servicos.h"
#include "services/prestserv_nfse.h"
#include "services/servicos_comuns.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::ui::tela::botao;
using talvex::ui::tela::campo;
using talvex::ui::tela::lista;
using talvex::ui::tela::protegido;

namespace {
QString reais(Currency v) {
    return FormatFloat(QStringLiteral("#,##0.00"), v.toDouble(), TFormatSettings::Brazil());
}

TDBNumericEdit* numero(QWidget* pai, TDataSource* fonte, const char* coluna, const char* nome) {
    auto* e = new TDBNumericEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(fonte);
    e->SetDataField(QString::fromLatin1(coluna));
    return e;
}

TDBMemo* memo(QWidget* pai, TDataSource* fonte, const char* coluna, const char* nome, int altura) {
    auto* m = new TDBMemo(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->SetDataSource(fonte);
    m->SetDataField(QString::fromLatin1(coluna));
    m->setMaximumHeight(altura);
    return m;
}
} // namespace

std::function<void(QWidget*, int)> Tfrmprestserv::AbrirNFSe;

Tfrmprestserv::Tfrmprestserv(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                             QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<talvex::services::PrestServDados>(base, sessao)) {
    setWindowTitle(QStringLiteral("Movimento de Prestação de Serviços"));
    setObjectName(QStringLiteral("frmprestserv"));
    auto* v = new QVBoxLayout(this);
    montarComandos(v);
    montarCabecalho(v);
    montarEntradaItens(v);
    montarPaginas(v);
    montarTotais(v);
    ligarComandos();
    montarFinanceiro();
    MontarImpressao();
    botoes();
    AtualizarTela();
}

void Tfrmprestserv::montarComandos(QVBoxLayout* v) {
    // The command row first, so it stays in sight on a small display.
    auto* cmd = new QHBoxLayout;
    BitBtnIncluir =
        botao(this, QStringLiteral("&Incluir"), "BitBtnIncluir", QStringLiteral("Incluir cadastro"));
    BitBtnSalvar = botao(this, QStringLiteral("&Salvar"), "BitBtnSalvar", QStringLiteral("Salvar cadastro"));
    BitBtnExcluir =
        botao(this, QStringLiteral("&Excluir"), "BitBtnExcluir", QStringLiteral("Excluir cadastro"));
    BitBtnAlterar =
        botao(this, QStringLiteral("&Alterar"), "BitBtnAlterar", QStringLiteral("Alterar cadastro"));
    BitBtnImp = botao(this, QStringLiteral("I&mportar Proposta..."), "BitBtnImp");
    for (QPushButton* b : {BitBtnIncluir, BitBtnSalvar, BitBtnExcluir, BitBtnAlterar, BitBtnImp})
        cmd->addWidget(b);
    cmd->addStretch();
    cmd->addWidget(new QLabel(QStringLiteral("N° OS:"), this));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(90);
    cmd->addWidget(Edit2);
    cmd->addWidget(new QLabel(QStringLiteral("Nº NFSe:"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(90);
    cmd->addWidget(Edit1);
    v->addLayout(cmd);
    LinhaComandos = cmd;
    // Below it the printouts, sending and finishing of the order, with their options.
    LinhaSaidas = new QHBoxLayout;
    LinhaSaidas->addStretch();
    v->addLayout(LinhaSaidas);
}

void Tfrmprestserv::montarCabecalho(QVBoxLayout* v) {
    auto& d = *m_dados;
    TDataSource* os = &d.FontePrestServ();
    auto* g = new QGridLayout;
    int l = 0;
    const auto rotulo = [&](const QString& t, int lin, int col) {
        g->addWidget(new QLabel(t, this), lin, col);
    };
    rotulo(QStringLiteral("Cód. Cliente:"), l, 0);
    DBEdit8 = campo(this, os, "CODCLI", "DBEdit8");
    g->addWidget(DBEdit8, l, 1);
    rotulo(QStringLiteral("Nome do Cliente:"), l, 2);
    DBLookupComboBox1 = lista(this, os, "CODCLI", &d.FonteClientes(), "CODCLI", "NOME", "DBLookupComboBox1");
    g->addWidget(DBLookupComboBox1, l, 3, 1, 3);
    rotulo(QStringLiteral("N° OS:"), l, 6);
    DBEdit14 = campo(this, os, "CODSERV", "DBEdit14", true);
    g->addWidget(DBEdit14, l, 7);
    ++l;
    rotulo(QStringLiteral("Cód. Fun.:"), l, 0);
    DBEditFunc = campo(this, os, "CODVEND", "DBEditFunc");
    g->addWidget(DBEditFunc, l, 1);
    rotulo(QStringLiteral("Funcionário Responsável:"), l, 2);
    DBLCBFunc = lista(this, os, "CODVEND", &d.FonteVendedores(), "CODVEND", "NOME", "DBLCBFunc");
    g->addWidget(DBLCBFunc, l, 3);
    rotulo(QStringLiteral("C. Fun.:"), l, 4);
    DBEditMec = campo(this, os, "CODMECAN", "DBEditMec");
    g->addWidget(DBEditMec, l, 5);
    rotulo(QStringLiteral("Status do Serviço:"), l, 6);
    DBEdit7 = campo(this, os, "STATUS", "DBEdit7", true);
    // The whole status reads in the box ("EM ABERTO", not its end).
    DBEdit7->setMinimumWidth(qMax(DBEdit7->fontMetrics().horizontalAdvance(QStringLiteral("EM ABERTO")),
                                  DBEdit7->fontMetrics().horizontalAdvance(QStringLiteral("FINALIZADO"))) +
                             4 * DBEdit7->fontMetrics().averageCharWidth());
    g->addWidget(DBEdit7, l, 7);
    ++l;
    rotulo(QStringLiteral("Mecânico Responsável:"), l, 0);
    DBLCBMec = lista(this, os, "CODMECAN", &d.FonteVendedores(), "CODVEND", "NOME", "DBLCBMec");
    g->addWidget(DBLCBMec, l, 1, 1, 2);
    rotulo(QStringLiteral("Solicitante:"), l, 3);
    DBEdit15 = campo(this, os, "SOLICITANTE", "DBEdit15");
    g->addWidget(DBEdit15, l, 4, 1, 4);
    ++l;
    rotulo(QStringLiteral("Busca p/ Placa:"), l, 0);
    MaskEditPLACA = new QLineEdit(this);
    MaskEditPLACA->setObjectName(QStringLiteral("MaskEditPLACA"));
    talvex::ui::tela::emMaiusculas(MaskEditPLACA);
    g->addWidget(MaskEditPLACA, l, 1);
    rotulo(QStringLiteral("Modelo (F1- Cadastro):"), l, 2);
    DBLookupComboBox3 =
        lista(this, os, "CODVEICULO", &d.FonteVeiculos(), "CODVEICULO", "MODELO", "DBLookupComboBox3");
    g->addWidget(DBLookupComboBox3, l, 3);
    rotulo(QStringLiteral("KM:"), l, 4);
    DBEdit9 = campo(this, os, "QTDEKM", "DBEdit9");
    g->addWidget(DBEdit9, l, 5);
    DBCheckBoxTROCA_OLEO = new TDBCheckBox(QStringLiteral("Houve Troca de Óleo"), this);
    DBCheckBoxTROCA_OLEO->setObjectName(QStringLiteral("DBCheckBoxTROCA_OLEO"));
    DBCheckBoxTROCA_OLEO->SetDataSource(os);
    DBCheckBoxTROCA_OLEO->SetDataField(QStringLiteral("TROCA_OLEO"));
    g->addWidget(DBCheckBoxTROCA_OLEO, l, 6, 1, 2);
    ++l;
    g->addWidget(
        new QLabel(QStringLiteral("NFSe - Outras Informações / Chek-List / Acessórios / Pintura:"), this), l,
        0, 1, 4);
    DBMemoDescEquip = memo(this, os, "CHECKLIST", "DBMemoDescEquip", 48);
    g->addWidget(DBMemoDescEquip, l + 1, 0, 1, 4);
    g->addWidget(
        new QLabel(QStringLiteral("Descrição dos serviços realizados / Serviços Solicitados:"), this), l, 4,
        1, 4);
    DBMemoDESC_SERV = memo(this, os, "DESC_SERV", "DBMemoDESC_SERV", 48);
    g->addWidget(DBMemoDESC_SERV, l + 1, 4, 1, 4);
    v->addLayout(g);
}

void Tfrmprestserv::montarEntradaItens(QVBoxLayout* v) {
    // The rows: code or barcode, quantity, description search, price.
    auto* entrada = new QHBoxLayout;
    const auto caixa = [&](const QString& t, const char* nome, int largura) {
        entrada->addWidget(new QLabel(t, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (largura)
            e->setMaximumWidth(largura);
        e->installEventFilter(this);
        entrada->addWidget(e, largura ? 0 : 1);
        return e;
    };
    EditCodigo = caixa(QStringLiteral("Código / Barras:"), "EditCodigo", 140);
    EditQtde = caixa(QStringLiteral("Qtde: "), "EditQtde", 70);
    EditDescricao = caixa(QStringLiteral("Descrição do Produto: "), "EditDescricao", 0);
    talvex::ui::tela::emMaiusculas(EditDescricao);
    EditValor = caixa(QStringLiteral("Valor Unitário:"), "EditValor", 90);
    btnExcluirItem = botao(this, QStringLiteral("Excluir Item"), "btnExcluirItem");
    entrada->addWidget(btnExcluirItem);
    v->addLayout(entrada);
}

void Tfrmprestserv::montarPaginas(QVBoxLayout* v) {
    auto& d = *m_dados;
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    const auto grade = [&](TDataSource* fonte, const char* nome, const QList<TDBGridColumn>& colunas) {
        auto* gr = new TDBGrid(this);
        gr->setObjectName(QString::fromLatin1(nome));
        gr->SetDataSource(fonte);
        gr->SetReadOnly(true);
        gr->Model()->SetColumns(colunas);
        return gr;
    };
    DBGrid1 = grade(&d.FonteItens(), "DBGrid1",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 8},
                     {QStringLiteral("CODPROD"), QStringLiteral("Código"), 8},
                     {QStringLiteral("DescProduto"), QStringLiteral("Descrição do Produto"), 45},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                     {QStringLiteral("DESC_ITEM"), QStringLiteral("Desconto"), 10},
                     {QStringLiteral("TOTAL_CUSTO"), QStringLiteral("Custo"), 10}});
    DBGrid2 = grade(&d.FonteItensServ(), "DBGrid2",
                    {{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde"), 8},
                     {QStringLiteral("DescServico"), QStringLiteral("Descrição do Serviço"), 45},
                     {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Valor Unitário"), 14},
                     {QStringLiteral("NomeTecnico"), QStringLiteral("Mecânico/Técnico"), 25}});
    DBGrid3 = grade(&d.FonteVcto(), "DBGrid3",
                    {{QStringLiteral("PARCELA"), QStringLiteral("Parcela"), 8},
                     {QStringLiteral("VCTO"), QStringLiteral("Vencimento"), 12},
                     {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12},
                     {QStringLiteral("TIPOPAGTO"), QStringLiteral("Tipo Pagamento"), 16}});
    DBGridProdutos = grade(&d.FonteProd(), "DBGridProdutos",
                           {{QStringLiteral("CODPROD"), QStringLiteral("Código"), 8},
                            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), 40},
                            {QStringLiteral("VALORF"), QStringLiteral("Valor Venda Vista"), 12},
                            {QStringLiteral("VALORFV"), QStringLiteral("Valor Venda Prazo"), 12},
                            {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), 9},
                            {QStringLiteral("ST"), QStringLiteral("CSOSN"), 6},
                            {QStringLiteral("NUMCFOP"), QStringLiteral("CFOP"), 6},
                            {QStringLiteral("NCM"), QStringLiteral("NCM"), 10},
                            {QStringLiteral("VALOR"), QStringLiteral("Valor Custo"), 10}});
    DBGridProdutos->hide();
    // Every second row shaded; a product that controls stock in red once it is at or below its minimum.
    DBGridProdutos->Model()->OnRowColors = [this](int row, QColor& fundo, QColor& texto) {
        const TDBQuery& p = m_dados->ZQProd();
        if (!p.Active())
            return;
        if (row % 2 == 1 && !DBGridProdutos->Model()->IsRowSelected(row))
            fundo = QColor(0xdb, 0xdb, 0xdb);
        if (p.ValueAt(row, QStringLiteral("CONTROLA_ESTOQUE")).toBool())
            texto = p.ValueAt(row, QStringLiteral("ESTOQUE")).toDouble() <=
                            p.ValueAt(row, QStringLiteral("ESTOQUEMIN")).toDouble()
                        ? QColor(Qt::red)
                        : QColor(Qt::black);
    };
    auto* produtos = new QWidget(this);
    auto* vp = new QVBoxLayout(produtos);
    vp->setContentsMargins(0, 0, 0, 0);
    vp->addWidget(DBGridProdutos);
    vp->addWidget(DBGrid1);
    PageControl->addTab(produtos, QStringLiteral("Produtos"));
    PageControl->addTab(DBGrid2, QStringLiteral("Serviços"));
    PageControl->addTab(DBGrid3, QStringLiteral("Financeiro"));
    PageControl->addTab(montarAbaNFSe(&d.FontePrestServ()), QStringLiteral("Nota Fiscal de Serviços"));
    v->addWidget(PageControl, 1);
}

void Tfrmprestserv::montarTotais(QVBoxLayout* v) {
    TDataSource* os = &m_dados->FontePrestServ();
    // Totals, discount and surcharge, the price list and the extra percentage.
    auto* t = new QHBoxLayout;
    const auto total = [&](const QString& r, const char* nome) {
        t->addWidget(new QLabel(r, this));
        auto* x = new QLabel(this);
        x->setObjectName(QString::fromLatin1(nome));
        x->setMinimumWidth(70);
        t->addWidget(x);
        return x;
    };
    lblTotalServ = total(QStringLiteral("Total de Serviços:"), "DBEdit4");
    lblTotalProd = total(QStringLiteral("Total de Produtos:"), "DBEdit1");
    lblSubTotal = total(QStringLiteral("Sub Total:"), "DBEdit5");
    const auto valor = [&](const QString& r, const char* coluna, const char* nome) {
        t->addWidget(new QLabel(r, this));
        auto* e = numero(this, os, coluna, nome);
        e->setMaximumWidth(70);
        e->installEventFilter(this);
        t->addWidget(e);
        return e;
    };
    DBEdit17 = valor(QStringLiteral("Desconto %:"), "DESCONTO", "DBEdit17");
    DBEdit18 = valor(QStringLiteral("Desconto R$:"), "DESCVALOR", "DBEdit18");
    DBEdit10 = valor(QStringLiteral("Acrécimo %:"), "ACRESCIMO_P", "DBEdit10");
    DBEdit2 = valor(QStringLiteral("Acrécimo R$:"), "ACRESCIMO", "DBEdit2");
    lblTotalGeral = total(QStringLiteral("Total Geral:"), "DBEdit20");
    v->addLayout(t);
    auto* opcoes = new QHBoxLayout;
    auto* sel = new QGroupBox(QStringLiteral("Selecione o valor"), this);
    auto* hs = new QHBoxLayout(sel);
    rbVista = new QRadioButton(QStringLiteral("Valor Vista"), sel);
    rbPrazo = new QRadioButton(QStringLiteral("Valor Prazo"), sel);
    hs->addWidget(rbVista);
    hs->addWidget(rbPrazo);
    opcoes->addWidget(sel);
    auto* pv = new QGroupBox(this);
    auto* hp = new QHBoxLayout(pv);
    rbV2 = new QRadioButton(QStringLiteral("V2"), pv);
    rbV3 = new QRadioButton(QStringLiteral("V3"), pv);
    hp->addWidget(rbV2);
    hp->addWidget(rbV3);
    opcoes->addWidget(pv);
    opcoes->addStretch();
    v->addLayout(opcoes);
}

void Tfrmprestserv::ligarComandos() {
    connect(BitBtnIncluir, &QPushButton::clicked, this, &Tfrmprestserv::BitBtnIncluirClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &Tfrmprestserv::BitBtnAlterarClick);
    connect(BitBtnSalvar, &QPushButton::clicked, this, &Tfrmprestserv::BitBtnSalvarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &Tfrmprestserv::BitBtnExcluirClick);
    connect(BitBtnImp, &QPushButton::clicked, this, &Tfrmprestserv::BitBtnImpClick);
    connect(BitBtnNF, &QPushButton::clicked, this, &Tfrmprestserv::BitBtnNFClick);
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] {
        protegido([&] { m_dados->ExcluirItem(servicoAtivo()); });
        AtualizarTela();
    });
    connect(rbV2, &QRadioButton::clicked, this, [this] {
        protegido([&] { m_dados->AplicarPercentVenda(2); });
        AtualizarTela();
    });
    connect(rbV3, &QRadioButton::clicked, this, [this] {
        protegido([&] { m_dados->AplicarPercentVenda(3); });
        AtualizarTela();
    });
    for (QRadioButton* r : {rbVista, rbPrazo})
        connect(r, &QRadioButton::clicked, this, [this, r] {
            protegido([&] { m_dados->AlterarValorVistaPrazo(r->text()); });
            AtualizarTela();
        });
    connect(EditDescricao, &QLineEdit::textEdited, this, [this](const QString& texto) {
        protegido([&] { m_dados->PesquisarDescricao(texto); });
        DBGridProdutos->setVisible(m_dados->ZQProd().Active() && !texto.trimmed().isEmpty());
    });
    connect(DBGridProdutos, &QAbstractItemView::doubleClicked, this, [this] {
        protegido([&] {
            m_dados->AdicionaProduto(m_dados->ZQProd().FieldByName(QStringLiteral("CODPROD")).AsString(),
                                     QStringLiteral("codigo"), servicoAtivo());
        });
        DBGridProdutos->hide();
        EditQtde->setFocus();
    });
    for (QLineEdit* e : {Edit1, Edit2, MaskEditPLACA, static_cast<QLineEdit*>(DBEditFunc),
                         static_cast<QLineEdit*>(DBEditMec)})
        e->installEventFilter(this);
    DBLookupComboBox1->installEventFilter(this);
    DBLookupComboBox3->installEventFilter(this);
    DBEdit8->installEventFilter(this);
    m_dados->OnLimparProduto = [this] {
        EditCodigo->clear();
        EditDescricao->clear();
    };
}

Tfrmprestserv::~Tfrmprestserv() {
    m_parcelas.reset();
}

bool Tfrmprestserv::servicoAtivo() const {
    return PageControl->currentIndex() == 1;
}

void Tfrmprestserv::botoes() {
    const bool e = m_dados->Editando();
    for (QPushButton* b : {BitBtnIncluir, BitBtnAlterar, BitBtnExcluir, BitBtnNF})
        b->setEnabled(!e);
    for (QPushButton* b : {BitBtnSalvar, BitBtnImp, btnExcluirItem})
        b->setEnabled(e);
    for (QRadioButton* r : {rbV2, rbV3, rbVista, rbPrazo})
        r->setEnabled(e);
    BitBtn2->setEnabled(!e);
    Financeiro->AtualizarBotoes();
    BotoesImpressao(e);
}

void Tfrmprestserv::AtualizarTela() {
    auto& d = *m_dados;
    TDBQuery& s = d.ZTPrestServ();
    const bool ha = s.Active() && (!s.IsEmpty() || d.Editando());
    const auto col = [&](const char* c) { return ha ? talvex::services::comum::valor(s, c) : Currency(); };
    lblTotalServ->setText(reais(col("TOTALSERV")));
    lblTotalProd->setText(reais(col("TOTALVENDA")));
    lblSubTotal->setText(reais(d.SubTotal()));
    lblTotalGeral->setText(reais(d.TotalGeral()));
    const QString lista = ha ? s.FieldByName(QStringLiteral("VALOR_VISTA_PRAZO")).AsString() : QString();
    rbVista->setChecked(lista == QLatin1String("Valor Vista"));
    rbPrazo->setChecked(lista == QLatin1String("Valor Prazo"));
    botoes();
}

void Tfrmprestserv::BitBtnIncluirClick() {
    protegido([&] {
        PageControl->setCurrentIndex(0);
        for (QLineEdit* e : {EditCodigo, EditQtde, EditDescricao, EditValor})
            e->clear();
        m_dados->Incluir();
    });
    MaskEditPLACA->setFocus();
    AtualizarTela();
}

void Tfrmprestserv::BitBtnAlterarClick() {
    protegido([&] { m_dados->Alterar(); });
    Edit2->setFocus();
    AtualizarTela();
}

void Tfrmprestserv::BitBtnSalvarClick() {
    protegido([&] { m_dados->Salvar(); });
    AtualizarTela();
}

void Tfrmprestserv::BitBtnExcluirClick() {
    protegido([&] { m_dados->Excluir(); });
    AtualizarTela();
}

void Tfrmprestserv::BitBtnImpClick() {
    if (!m_dados->Editando())
        return;
    protegido([&] {
        m_dados->PostarItem(false);
        m_dados->PostarItem(true);
        TfrmImpPrestServ dialogo(m_dados->Conexao(), this);
        if (dialogo.exec() == QDialog::Accepted)
            m_dados->ImportarOrcamento(dialogo.Dados().Selecionado());
    });
    DBLCBFunc->setFocus();
    AtualizarTela();
}

bool Tfrmprestserv::EmEdicao() const {
    return m_dados->Editando();
}

bool Tfrmprestserv::SalvarEdicao() {
    bool ok = false;
    protegido([&] { ok = m_dados->Salvar(); });
    AtualizarTela();
    return ok;
}

void Tfrmprestserv::DescartarEdicao() {
    protegido([&] { m_dados->Cancelar(); });
    AtualizarTela();
}

bool Tfrmprestserv::ReceberClientes(const QString& aba,
                                    const QList<talvex::registers::ClienteEscolhido>& clientes) {
    (void)aba;
    if (!m_dados->Editando() || clientes.isEmpty())
        return false;
    m_dados->ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(clientes.first().CodCli);
    return true;
}

bool Tfrmprestserv::ReceberProduto(const QString& aba, const talvex::registers::ProdutoEscolhido& produto) {
    (void)aba;
    if (!m_dados->Editando() || produto.CodProd <= 0)
        return false;
    bool ok = false;
    protegido([&] {
        m_dados->descricao_filtro = produto.TextoPesquisa;
        ok = m_dados->AdicionaProduto(QString::number(produto.CodProd), QStringLiteral("codigo"),
                                      servicoAtivo(), produto.CodProdComp);
    });
    AtualizarTela();
    if (ok)
        EditQtde->setFocus();
    return ok;
}

QString Tfrmprestserv::TextoPesquisaProduto(const QString& aba) {
    (void)aba;
    return m_dados->descricao_filtro;
}

bool Tfrmprestserv::eventFilter(QObject* o, QEvent* e) {
    auto& d = *m_dados;
    if (e->type() == QEvent::KeyPress && o == DBLookupComboBox3 &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        if (AbrirCadastroVeiculo) {
            const TDBQuery& s = d.ZTPrestServ();
            const bool ha = s.Active() && (!s.IsEmpty() || d.Editando());
            AbrirCadastroVeiculo(ha ? s.FieldByName(QStringLiteral("CODCLI")).AsInteger() : 0,
                                 ha ? s.FieldByName(QStringLiteral("CODVEICULO")).AsInteger() : 0);
        }
        return true;
    }
    if (e->type() == QEvent::FocusIn) {
        if (o == Edit1 || o == Edit2 || o == MaskEditPLACA || o == EditCodigo || o == EditQtde)
            static_cast<QLineEdit*>(o)->clear();
    } else if (e->type() == QEvent::FocusOut) {
        const bool servico = servicoAtivo();
        protegido([&] {
            if (o == Edit2)
                d.PesquisarOS(Edit2->text());
            else if (o == Edit1)
                d.PesquisarNFSe(Edit1->text());
            else if (o == MaskEditPLACA && d.Editando()) {
                d.SairPlaca(MaskEditPLACA->text(), AbrirClientesPorPlaca);
                MaskEditPLACA->clear();
            } else if (o == DBLookupComboBox1 && d.Editando())
                d.SairCliente();
            else if (o == DBEdit8 && d.Editando() && DBEdit8->text().trimmed().isEmpty() &&
                     AbrirSeletorClientes) {
                // The empty code is written first, so that it does not overwrite the pick as the box is left.
                DBEdit8->Binding().FocusLeft();
                AbrirSeletorClientes(this);
            } else if (o == EditCodigo && !EditCodigo->text().isEmpty())
                d.LerCB(EditCodigo->text(), servico);
            else if (o == EditQtde)
                d.DefinirQuantidade(EditQtde->text(), servico);
            else if (o == EditValor && d.Editando() && !EditValor->text().isEmpty())
                d.DefinirPreco(EditValor->text(), servico);
            else if ((o == DBEditFunc || o == DBEditMec) && d.Editando() &&
                     static_cast<QLineEdit*>(o)->text().trimmed().isEmpty() && EscolherFuncionario) {
                // The code goes through the box, which writes it into the order as it is left.
                if (const int cod = EscolherFuncionario(this); cod > 0)
                    static_cast<QLineEdit*>(o)->insert(QString::number(cod));
            } else if (o == DBEdit17)
                d.SairDescontoPercentual();
            else if (o == DBEdit10)
                d.SairAcrescimoPercentual();
        });
        AtualizarTela();
    }
    return QWidget::eventFilter(o, e);
}
