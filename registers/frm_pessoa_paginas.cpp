#include "registers/frm_pessoa.h"

#include "data/controller_utils.h"
#include "platform/base/dialogs.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/frm_pessoa_campos.h"
#include "registers/pessoa_dados.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace talvex::registers;

namespace {

// A phone box reformats as it is typed, except on Backspace and ".".
void mascaraTelefone(TDBEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t.endsWith(QLatin1Char('.')) || !e->Binding().CanModify())
            return;
        const QString m = TControllerUtils().MascaraTelefone(t);
        if (m != t) {
            e->setText(m);
            e->setCursorPosition(m.size());
        }
    });
}

QWidget* rolavel(QWidget* conteudo) {
    auto* s = new QScrollArea;
    s->setWidgetResizable(true);
    s->setWidget(conteudo);
    return s;
}

// The eight bank-slip discount types, "<n> - <name>".
QStringList tiposDescontoBoleto() {
    const char* const nomes[] = {"tdNaoConcederDesconto",
                                 "tdValorFixoAteDataInformada",
                                 "tdPercentualAteDataInformada",
                                 "tdValorAntecipacaoDiaCorrido",
                                 "tdValorAntecipacaoDiaUtil",
                                 "tdPercentualSobreValorNominalDiaCorrido",
                                 "tdPercentualSobreValorNominalDiaUtil",
                                 "tdCancelamentoDesconto"};
    QStringList r;
    for (int i = 0; i < 8; ++i)
        r << QStringLiteral("%1 - %2").arg(i).arg(QLatin1String(nomes[i]));
    return r;
}

} // namespace

void TFrmPessoa::montarCadastro() {
    tbsCadastro = new QWidget;
    tbsCadastro->setObjectName(QStringLiteral("tbsCadastro"));
    auto* v = new QVBoxLayout(tbsCadastro);
    lblNome = new QLabel;
    lblNome->setObjectName(QStringLiteral("lblNome"));
    QFont f = lblNome->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblNome->setFont(f);
    v->addWidget(lblNome);
    pcCadastro = new QTabWidget;
    pcCadastro->setObjectName(QStringLiteral("pcCadastro"));
    v->addWidget(pcCadastro, 1);
    auto* dados = new QWidget;
    dados->setObjectName(QStringLiteral("tbsDadosCadastrais"));
    montarDadosCadastrais(dados);
    pcCadastro->addTab(rolavel(dados), QStringLiteral("Dados Cadastrais"));
    tbsAdicionais = new QWidget;
    tbsAdicionais->setObjectName(QStringLiteral("tbsDadosAdicionais"));
    montarDadosAdicionais(tbsAdicionais);
    pcCadastro->addTab(rolavel(tbsAdicionais), QStringLiteral("Dados Adicionais"));
    montarListas();

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(NavegadorPessoa(m_dados->DSPessoa, false, QStringLiteral("navPessoa")));
    const auto botao = [&](QPushButton*& b, const char* texto, const char* dica, const char* nome) {
        b = new QPushButton(QString::fromUtf8(texto));
        b->setToolTip(QString::fromUtf8(dica));
        b->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(b);
    };
    botao(btnIncluir, "&Incluir", "Incluir cadastro", "btnIncluir");
    botao(btnSalvar, "&Salvar", "Salvar cadastro", "btnSalvar");
    botao(btnExcluir, "&Excluir", "Excluir cadastro", "btnExcluir");
    botao(btnAlterar, "&Alterar", "Alterar cadastro", "btnAlterar");
    botao(btnFechar, "Fechar", "Fechar", "btnFechar");
    v->addLayout(botoes);
    connect(btnIncluir, &QPushButton::clicked, this, &TFrmPessoa::Incluir);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmPessoa::Alterar);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmPessoa::Excluir);
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (OnFechar)
            OnFechar(this);
        else
            close();
    });
    PageControl1->addTab(tbsCadastro, QStringLiteral("Cadastro"));
}

void TFrmPessoa::montarDadosCadastrais(QWidget* pagina) {
    const bool pet = m_dados->PetShop;
    TDataSource* ds = m_dados->DSPessoa;
    auto* v = new QVBoxLayout(pagina);
    auto* colunas = new QHBoxLayout;
    auto* f1 = new QFormLayout;
    edtCodigo = CaixaPessoa(f1, QStringLiteral("Código:"), ds, QStringLiteral("CODCLI"));
    edtCodigo->Binding().SetReadOnly(true);
    edtCodigo->setReadOnly(true);
    edtNome = CaixaPessoa(f1, QStringLiteral("Nome:"), ds, QStringLiteral("NOME"));
    edtCPF = CaixaPessoa(f1, QStringLiteral("CPF ou CNPJ:"), ds, QStringLiteral("CPF"));
    edtRG = CaixaPessoa(f1, QStringLiteral("RG ou IE:"), ds, QStringLiteral("RG"));
    CaixaPessoa(f1, QStringLiteral("IM:"), ds, QStringLiteral("IM"));
    edtRazaoSocial = CaixaPessoa(f1, QStringLiteral("Razão Social:"), ds, QStringLiteral("RAZAOSOC"));
    for (const auto& [rotulo, tel] : {std::pair{"Telefone 1:", "TEL"}, std::pair{"Telefone 2:", "TEL2"},
                                      std::pair{"Telefone 3:", "TEL3"}})
        mascaraTelefone(CaixaPessoa(f1, QString::fromLatin1(rotulo), ds, QString::fromLatin1(tel)));
    auto* email = new TDBMemo;
    email->setObjectName(QStringLiteral("memEMAIL"));
    email->SetDataSource(ds);
    email->SetDataField(QStringLiteral("EMAIL"));
    email->setMaximumHeight(60);
    f1->addRow(QStringLiteral("E-mail:  (SEPARAR COM ; )"), email);
    colunas->addLayout(f1, 1);

    auto* endereco = new QGroupBox(QStringLiteral("Endereço"));
    auto* f2 = new QFormLayout(endereco);
    edtRua = CaixaPessoa(f2, QStringLiteral("Logradouro:"), ds, QStringLiteral("RUA"));
    edtNumero = CaixaPessoa(f2, QStringLiteral("Nº:"), ds, QStringLiteral("NUMERO"));
    CaixaPessoa(f2, QStringLiteral("Complemento:"), ds, QStringLiteral("COMPLEMENTO"));
    CaixaPessoa(f2, QStringLiteral("Bairro:"), ds, QStringLiteral("BAIRRO"));
    edtCEP = CaixaPessoa(f2, QStringLiteral("CEP:"), ds, QStringLiteral("CEP"));
    cbxCidade = new TDBLookupComboBox;
    cbxCidade->setObjectName(QStringLiteral("cbxCidade"));
    cbxCidade->SetDataSource(ds);
    cbxCidade->SetDataField(QStringLiteral("CODCIDADE"));
    cbxCidade->SetListSource(m_dados->DSCidade);
    cbxCidade->SetKeyField(QStringLiteral("CODCIDADE"));
    cbxCidade->SetListField(QStringLiteral("DESCRICAO"));
    f2->addRow(QStringLiteral("Cidade:"), cbxCidade);
    auto* uf = new QLabel;
    uf->setObjectName(QStringLiteral("lblUF"));
    f2->addRow(QStringLiteral("UF:"), uf);
    connect(cbxCidade, &QComboBox::currentIndexChanged, this, [this, uf](int) {
        const QVariant cod = cbxCidade->KeyValue();
        uf->setText(cod.isNull() ? QString()
                                 : m_dados->DSCidade->DataSet()
                                       ->Lookup(QStringLiteral("CODCIDADE"), cod, QStringLiteral("UF"))
                                       .toString());
    });
    cbxPais = new TDBLookupComboBox;
    cbxPais->setObjectName(QStringLiteral("cbxPais"));
    cbxPais->SetDataSource(ds);
    cbxPais->SetDataField(QStringLiteral("PAISES_BACEN"));
    cbxPais->SetListSource(m_dados->DSPaises);
    cbxPais->SetKeyField(QStringLiteral("BACEN"));
    cbxPais->SetListField(QStringLiteral("NOME_PT"));
    f2->addRow(QStringLiteral("País:"), cbxPais);
    CaixaPessoa(f2, QStringLiteral("Cidade Exterior:"), ds, QStringLiteral("CIDADE"));
    CaixaPessoa(f2, QStringLiteral("UF Exterior:"), ds, QStringLiteral("UF"));
    colunas->addWidget(endereco, 1);
    v->addLayout(colunas);

    auto* adicionais = new QGroupBox(QStringLiteral("Dados Adicionais"));
    auto* ga = new QHBoxLayout(adicionais);
    auto* fa = new QFormLayout;
    CaixaPessoa(fa, QStringLiteral("Contato:"), ds, QStringLiteral("CONTATO"));
    CaixaPessoa(fa, QStringLiteral("Data Nascimento:"), ds, QStringLiteral("DATA_NASCIMENTO"));
    CaixaPessoa(fa, QStringLiteral("Local de Trabalho:"), ds, QStringLiteral("TRAB"));
    CaixaPessoa(fa, pet ? QStringLiteral("Tempo de Trabalho:") : QStringLiteral("Tempo Trabalho:"), ds,
                QStringLiteral("TEMPO_TRAB"));
    CaixaPessoa(fa, QStringLiteral("Cônjuge:"), ds, QStringLiteral("CONJUG"));
    ValorPessoa(fa, QStringLiteral("Limite Crédito:"), ds, QStringLiteral("LIMITE_CREDITO"));
    memDadosAdic = new TDBMemo;
    memDadosAdic->setObjectName(QStringLiteral("memDadosAdic"));
    memDadosAdic->SetDataSource(ds);
    memDadosAdic->SetDataField(QStringLiteral("DADOS_ADIC"));
    memDadosAdic->setMaximumHeight(60);
    fa->addRow(QStringLiteral("Dados Adicionais:"), memDadosAdic);
    CaixaPessoa(fa, QStringLiteral("Data Cadastro:"), ds, QStringLiteral("DATA_CAD"))->setReadOnly(true);
    CaixaPessoa(fa, QStringLiteral("Última Venda:"), ds, QStringLiteral("DATA_ULTIMA_COMPRA"))
        ->setReadOnly(true);
    ga->addLayout(fa, 1);
    auto* fb = new QFormLayout;
    CaixaPessoa(fb, QStringLiteral("Data Admissão:"), ds, QStringLiteral("DATA_ADMISSAO"));
    CaixaPessoa(fb, QStringLiteral("Data Demissão:"), ds, QStringLiteral("DATA_DEMISSAO"));
    CaixaPessoa(fb, QStringLiteral("PIS:"), ds, QStringLiteral("PIS"));
    auto* cargo = new TDBLookupComboBox;
    cargo->setObjectName(QStringLiteral("cbxCargo"));
    cargo->SetDataSource(ds);
    cargo->SetDataField(QStringLiteral("CODCARGO"));
    cargo->SetListSource(m_dados->DSCargo);
    cargo->SetKeyField(QStringLiteral("CODCARGO"));
    cargo->SetListField(QStringLiteral("DESCRICAO"));
    fb->addRow(QStringLiteral("Cargo:"), cargo);
    edtSalario = ValorPessoa(fb, QStringLiteral("Salário:"), ds, QStringLiteral("SALARIO"));
    edtInsalubridade = ValorPessoa(fb, QStringLiteral("Insalubridade:"), ds, QStringLiteral("INSALUBRIDADE"));
    edtTotalSalario = ValorPessoa(fb, QStringLiteral("Total Salário:"), ds, QStringLiteral("TOTAL_SALARIO"));
    edtTotalSalario->setReadOnly(true);
    ValorPessoa(fb, QStringLiteral("Código Interno:"), ds, QStringLiteral("CODIGO_INTERNO"))->Decimals = 0;
    if (!pet) {
        edtDataBloqueado =
            CaixaPessoa(fb, QStringLiteral("Data Bloqueado:"), ds, QStringLiteral("DATA_BLOQUEADO"));
        edtDataBloqueado->setReadOnly(true);
        CaixaPessoa(fb, QStringLiteral("Consulta SCPC:"), ds, QStringLiteral("DATA_CONSULTA_SCPC"));
        auto* valor = new TDBComboBox;
        valor->setObjectName(QStringLiteral("cbxValorVenda"));
        valor->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6")});
        valor->SetDataSource(ds);
        valor->SetDataField(QStringLiteral("SET_VALOR"));
        fb->addRow(QStringLiteral("Valor Venda:"), valor);
    }
    ga->addLayout(fb, 1);
    auto* marcas = new QVBoxLayout;
    MarcaPessoa(marcas, QStringLiteral("Inativo"), ds, QStringLiteral("INATIVO"));
    chkBloqueado = MarcaPessoa(marcas, QStringLiteral("Bloqueado"), ds, QStringLiteral("BLOQUEADO"));
    MarcaPessoa(marcas, QStringLiteral("Não Contribuinte ICMS"), ds, QStringLiteral("NAO_CONTRIBUINTE_ICMS"));
    MarcaPessoa(marcas, QStringLiteral("Retenção ISS"), ds, QStringLiteral("RETEM_ISS"));
    if (!pet) {
        MarcaPessoa(marcas, QStringLiteral("Retenção INSS"), ds, QStringLiteral("RETEM_INSS"));
        MarcaPessoa(marcas, QStringLiteral("Expositor"), ds, QStringLiteral("EXPOSITOR"));
    }
    marcas->addStretch();
    ga->addLayout(marcas);
    v->addWidget(adicionais);

    auto* tipo = new QGroupBox(QStringLiteral("Tipo Pessoa"));
    auto* gt = new QHBoxLayout(tipo);
    MarcaPessoa(gt, QStringLiteral("Cliente"), ds, QStringLiteral("CLIENTE"));
    MarcaPessoa(gt, QStringLiteral("Fornecedor"), ds, QStringLiteral("FORNECEDOR"));
    MarcaPessoa(gt, QStringLiteral("Colaborador"), ds, QStringLiteral("COLABORADOR"));
    MarcaPessoa(gt, QStringLiteral("Outro:"), ds, QStringLiteral("OUTRO"));
    auto* ft = new QFormLayout;
    CaixaPessoa(ft, QString(), ds, QStringLiteral("TIPO_PESSOA"));
    gt->addLayout(ft, 1);
    v->addWidget(tipo);

    // Rules of the boxes as the operator leaves them.
    const auto aoSair = [this](QWidget* w, std::function<void()> regra) {
        connect(qobject_cast<QLineEdit*>(w), &QLineEdit::editingFinished, this, [regra] { regra(); });
    };
    aoSair(edtCPF, [this] { documentoDeixado(); });
    aoSair(edtNome, [this] { m_dados->NomeDeixado(); });
    aoSair(edtCEP, [this] {
        try {
            if (m_dados->PreencherCEP(CaixaCEP::Principal))
                edtNumero->setFocus();
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    });
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtSalario), static_cast<QLineEdit*>(edtInsalubridade)})
        connect(e, &QLineEdit::editingFinished, this, [this] { m_dados->AtualizarTotalSalario(); });
}

void TFrmPessoa::montarDadosAdicionais(QWidget* pagina) {
    const bool pet = m_dados->PetShop;
    TDataSource* ds = m_dados->DSPessoa;
    auto* v = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    auto* f = new QFormLayout;
    CaixaPessoa(f, QStringLiteral("Observação 1:"), ds, QStringLiteral("DADOS_ADIC"));
    for (int i = 1; i <= 4; ++i)
        CaixaPessoa(f, QStringLiteral("Observação %1:").arg(i + 1), ds, QStringLiteral("OBS%1").arg(i));
    CaixaPessoa(f, QStringLiteral("Ramo de Atividade:"), ds, QStringLiteral("RAMO_ATIVIDADE"));
    auto* entrega = new TDBMemo;
    entrega->setObjectName(QStringLiteral("memENDERECOENTREGA"));
    entrega->SetDataSource(ds);
    entrega->SetDataField(QStringLiteral("ENDERECO_ENTREGA"));
    entrega->setMaximumHeight(50);
    f->addRow(QStringLiteral("Endereço de Entrega:"), entrega);
    CaixaPessoa(f, QStringLiteral("CNH:"), ds, QStringLiteral("CNH"));
    CaixaPessoa(f, QStringLiteral("Corretor:"), ds, QStringLiteral("CORRETOR"));
    CaixaPessoa(f, QStringLiteral("Nome do Pai:"), ds, QStringLiteral("NOME_PAI"));
    CaixaPessoa(f, QStringLiteral("Nome da Mãe:"), ds, QStringLiteral("NOME_MAE"));
    topo->addLayout(f, 1);

    // Billing and delivery addresses share their layout.
    const auto grupoEndereco = [&](const QString& titulo, const QStringList& cols, TDBEdit*& rua,
                                   TDBEdit*& cep) {
        auto* g = new QGroupBox(titulo);
        auto* fg = new QFormLayout(g);
        rua = CaixaPessoa(fg, QStringLiteral("Logradouro e Nº:"), ds, cols[0]);
        CaixaPessoa(fg, QStringLiteral("Bairro:"), ds, cols[1]);
        CaixaPessoa(fg, QStringLiteral("Cidade:"), ds, cols[2]);
        cep = CaixaPessoa(fg, QStringLiteral("CEP:"), ds, cols[3]);
        CaixaPessoa(fg, QStringLiteral("UF:"), ds, cols[4]);
        mascaraTelefone(CaixaPessoa(fg, QStringLiteral("Telefone 1:"), ds, cols[5]));
        mascaraTelefone(CaixaPessoa(fg, QStringLiteral("Telefone 2:"), ds, cols[6]));
        CaixaPessoa(fg, QStringLiteral("Complemento:"), ds, cols[7]);
        return g;
    };
    topo->addWidget(
        grupoEndereco(QStringLiteral("Endereço de Cobrança"),
                      {QStringLiteral("RUACOB"), QStringLiteral("BAIRROCOB"), QStringLiteral("CIDADECOB"),
                       QStringLiteral("CEPCOB"), QStringLiteral("UFCOB"), QStringLiteral("TELCOB"),
                       QStringLiteral("TEL2COB"), QStringLiteral("COMPLEMENTOCOB")},
                      edtRuaCob, edtCEPCob),
        1);
    topo->addWidget(grupoEndereco(QStringLiteral("Endereço de Entrega"),
                                  {QStringLiteral("RUA_ENTREGA"), QStringLiteral("BAIRRO_ENTREGA"),
                                   QStringLiteral("CIDADE_ENTREGA"), QStringLiteral("CEP_ENTREGA"),
                                   QStringLiteral("UF_ENTREGA"), QStringLiteral("TEL_ENTREGA"),
                                   QStringLiteral("TEL2_ENTREGA"), QStringLiteral("COMPLEMENTO_ENTREGA")},
                                  edtRuaEntrega, edtCEPEntrega),
                    1);
    v->addLayout(topo);

    auto* vendas = new QWidget;
    auto* fv = new QFormLayout(vendas);
    CaixaPessoa(fv, QStringLiteral("Cód. Pagto:"), ds, QStringLiteral("CODFORMAPAGTO_CLI"));
    auto* forma = new TDBLookupComboBox;
    forma->setObjectName(QStringLiteral("cbxFormaPagto"));
    forma->SetDataSource(ds);
    forma->SetDataField(QStringLiteral("CODFORMAPAGTO_CLI"));
    forma->SetListSource(m_dados->DSFormaPagto);
    forma->SetKeyField(QStringLiteral("CODFORMAPAGTO"));
    forma->SetListField(QStringLiteral("DESCFORMAPAGTO"));
    fv->addRow(QStringLiteral("Descrição Forma de Pagamento:"), forma);
    ValorPessoa(fv, pet ? QStringLiteral("Desconto Vendas %:") : QStringLiteral("Desconto %:"), ds,
                QStringLiteral("DESC_CLI"));
    if (pet) {
        v->addWidget(vendas);
    } else {
        ValorPessoa(fv, QStringLiteral("Dia de vencimento mês subsequente:"), ds,
                    QStringLiteral("DIA_VCTO_MES_SUB"))
            ->Decimals = 0;
        auto* linha = new QHBoxLayout;
        auto* gv = new QGroupBox(QStringLiteral("Saídas/Vendas"));
        (new QVBoxLayout(gv))->addWidget(vendas);
        linha->addWidget(gv, 1);
        auto* boletos = new QGroupBox(QStringLiteral("Boletos"));
        auto* fbol = new QFormLayout(boletos);
        ValorPessoa(fbol, QStringLiteral("Valor Desconto:"), ds, QStringLiteral("BOLETO_VALOR_DESCONTO"));
        auto* tipo = new TDBComboBox;
        tipo->setObjectName(QStringLiteral("cbxTipoDesconto"));
        tipo->addItems(tiposDescontoBoleto());
        tipo->SetDataSource(ds);
        tipo->SetDataField(QStringLiteral("BOLETO_TIPO_DESCONTO"));
        fbol->addRow(QStringLiteral("Tipo do Desconto:"), tipo);
        linha->addWidget(boletos, 1);
        v->addLayout(linha);
    }
    v->addStretch();
    for (auto [cep, caixa, rua] : {std::tuple{edtCEPCob, CaixaCEP::Cobranca, edtRuaCob},
                                   std::tuple{edtCEPEntrega, CaixaCEP::Entrega, edtRuaEntrega}}) {
        connect(cep, &QLineEdit::editingFinished, this, [this, caixa, rua] {
            try {
                if (m_dados->PreencherCEP(caixa))
                    rua->setFocus();
            } catch (const std::exception& e) {
                mostrarErro(e);
            }
        });
    }
}

void TFrmPessoa::montarListas() {
    const bool pet = m_dados->PetShop;
    tbsReferencias =
        PaginaLista(m_dados->DSReferencias,
                    {QStringLiteral("Nome da Loja / Referência:"), QStringLiteral("NOMEREF"),
                     QStringLiteral("Contato:"), QStringLiteral("CONTATO"), QStringLiteral("Telefone 1:"),
                     QStringLiteral("TEL1"), QStringLiteral("Telefone 2:"), QStringLiteral("TEL2"),
                     QStringLiteral("Telefone 3:"), QStringLiteral("TEL3"), QStringLiteral("Observações:"),
                     QStringLiteral("OBSERVACOES"), QStringLiteral("Endereço:"), QStringLiteral("ENDERECO")},
                    DBGridReferencias, QStringLiteral("Referencias"));
    pcCadastro->addTab(tbsReferencias, QStringLiteral("Referências Comerciais"));
    tbsContas = PaginaLista(m_dados->DSContas,
                            {QStringLiteral("Nº Banco"),
                             QStringLiteral("NUMBANCO"),
                             QStringLiteral("Nº Agência:"),
                             QStringLiteral("NUMAG"),
                             QStringLiteral("Nº Conta Corrente:"),
                             QStringLiteral("NUMCC"),
                             QStringLiteral("Telefone 1:"),
                             QStringLiteral("TEL1"),
                             QStringLiteral("Telefone 2:"),
                             QStringLiteral("TEL2"),
                             QStringLiteral("Telefone Fax:"),
                             QStringLiteral("TEL3"),
                             QStringLiteral("Cidade:"),
                             QStringLiteral("CIDADEAG"),
                             QStringLiteral("UF:"),
                             QStringLiteral("UF"),
                             QStringLiteral("Endereço:"),
                             QStringLiteral("ENDERECO"),
                             QStringLiteral("CEP:"),
                             QStringLiteral("CEP")},
                            DBGridContas, QStringLiteral("Contas"));
    {
        auto* banco = new TDBLookupComboBox;
        banco->setObjectName(QStringLiteral("cbxNomeBanco"));
        banco->SetDataSource(m_dados->DSContas);
        banco->SetDataField(QStringLiteral("NUMBANCO"));
        banco->SetListSource(m_dados->DSBanco);
        banco->SetKeyField(QStringLiteral("CODBACEN"));
        banco->SetListField(QStringLiteral("NOMEBANCO"));
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Nome do Banco:")));
        linha->addWidget(banco, 1);
        static_cast<QVBoxLayout*>(tbsContas->layout())->insertLayout(1, linha);
    }
    pcCadastro->addTab(tbsContas, QStringLiteral("Dados Bancários"));

    // Vehicles (animals in the pet-shop layout) with their pictures and brands.
    tbsVeiculos = new QWidget;
    tbsVeiculos->setObjectName(QStringLiteral("tbsVeiculos"));
    auto* vv = new QVBoxLayout(tbsVeiculos);
    pcVeiculos = new QTabWidget;
    pcVeiculos->setObjectName(QStringLiteral("pcVeiculos"));
    QStringList campos = pet ? QStringList{QStringLiteral("Nome:"),
                                           QStringLiteral("MODELO"),
                                           QStringLiteral("Espécie:"),
                                           QStringLiteral("NMOTOR"),
                                           QStringLiteral("Idade:"),
                                           QStringLiteral("ANOMODELO"),
                                           QStringLiteral("Cor:"),
                                           QStringLiteral("COR"),
                                           QStringLiteral("Raça:"),
                                           QStringLiteral("NCHASSI"),
                                           QStringLiteral("Sexo:"),
                                           QStringLiteral("PLACA"),
                                           QStringLiteral("Dados Adicionais:"),
                                           QStringLiteral("OBS_VEICULO")}
                             : QStringList{QStringLiteral("Modelo:"),
                                           QStringLiteral("MODELO"),
                                           QStringLiteral("Placa:"),
                                           QStringLiteral("PLACA"),
                                           QStringLiteral("N° Motor:"),
                                           QStringLiteral("NMOTOR"),
                                           QStringLiteral("Ano / Modelo:"),
                                           QStringLiteral("ANOMODELO"),
                                           QStringLiteral("Cor:"),
                                           QStringLiteral("COR"),
                                           QStringLiteral("N° Chassi:"),
                                           QStringLiteral("NCHASSI"),
                                           QStringLiteral("Combustível:"),
                                           QStringLiteral("COMBUSTIVEL"),
                                           QStringLiteral("Renavam:"),
                                           QStringLiteral("RENAVAM"),
                                           QStringLiteral("Dados Adicionais:"),
                                           QStringLiteral("OBS_VEICULO"),
                                           QStringLiteral("Data Revisão:"),
                                           QStringLiteral("REVISAO_DATA"),
                                           QStringLiteral("KM Atual:"),
                                           QStringLiteral("REVISAO_KM"),
                                           QStringLiteral("Data Troca Óleo:"),
                                           QStringLiteral("OLEO_DATA"),
                                           QStringLiteral("KM Atual:"),
                                           QStringLiteral("OLEO_KM"),
                                           QStringLiteral("Data Troca Filtro:"),
                                           QStringLiteral("FILTRO_DATA"),
                                           QStringLiteral("KM Atual:"),
                                           QStringLiteral("FILTRO_KM"),
                                           QStringLiteral("Correia Data Atual:"),
                                           QStringLiteral("CORREIA_DATA_ATUAL"),
                                           QStringLiteral("Correia KM Atual:"),
                                           QStringLiteral("CORREIA_KM_ATUAL"),
                                           QStringLiteral("Correia Data Próxima:"),
                                           QStringLiteral("CORREIA_DATA_PROXIMA"),
                                           QStringLiteral("Correia KM Próxima:"),
                                           QStringLiteral("CORREIA_KM_PROXIMA")};
    QWidget* veiculo = PaginaLista(m_dados->DSVeiculos, campos, DBGridVeiculos, QStringLiteral("Veiculos"));
    if (!pet) {
        auto* marca = new TDBLookupComboBox;
        marca->setObjectName(QStringLiteral("cbxMarca"));
        marca->SetDataSource(m_dados->DSVeiculos);
        marca->SetDataField(QStringLiteral("CODMARCA"));
        marca->SetListSource(m_dados->DSMarcas);
        marca->SetKeyField(QStringLiteral("CODMARCA"));
        marca->SetListField(QStringLiteral("DESCRICAO_MARCA"));
        auto* inativo = new TDBCheckBox(QStringLiteral("Inativo"));
        inativo->setObjectName(QStringLiteral("chkVeiculoInativo"));
        inativo->SetDataSource(m_dados->DSVeiculos);
        inativo->SetDataField(QStringLiteral("INATIVO"));
        auto* linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Marca:")));
        linha->addWidget(marca, 1);
        linha->addWidget(inativo);
        static_cast<QVBoxLayout*>(veiculo->layout())->insertLayout(1, linha);
        auto* busca = new QGroupBox(QStringLiteral("Pesquisar - Placa / Modelo / Renavam"));
        auto* hb = new QHBoxLayout(busca);
        edtPesquisaVeiculo = new QLineEdit;
        edtPesquisaVeiculo->setObjectName(QStringLiteral("edtPesquisaVeiculo"));
        hb->addWidget(edtPesquisaVeiculo);
        static_cast<QVBoxLayout*>(veiculo->layout())->insertWidget(2, busca);
        connect(edtPesquisaVeiculo, &QLineEdit::textChanged, this, [this](const QString& t) {
            try {
                m_dados->CarregarVeiculos(m_dados->CodigoPessoa(), t.toUpper());
            } catch (const std::exception& e) {
                mostrarErro(e);
            }
        });
    }
    pcVeiculos->addTab(veiculo, pet ? QStringLiteral("Animal") : QStringLiteral("Veículo"));
    tbsImagens = new QWidget;
    tbsImagens->setObjectName(QStringLiteral("tbsImagens"));
    auto* vi = new QVBoxLayout(tbsImagens);
    imgVeiculo = new QLabel;
    imgVeiculo->setObjectName(QStringLiteral("imgVeiculo"));
    imgVeiculo->setMinimumSize(200, 150);
    vi->addWidget(NavegadorPessoa(m_dados->DSImagens, false, QStringLiteral("navImagens")));
    vi->addWidget(imgVeiculo, 1);
    btnLocalizarImagem = new QPushButton(QStringLiteral("&Localizar Imagem"));
    btnLocalizarImagem->setToolTip(QStringLiteral("Procurar arquivo de Imagem"));
    btnLocalizarImagem->setObjectName(QStringLiteral("btnLocalizarImagem"));
    auto* excluirImg = new QPushButton(QStringLiteral("Excluir Imagem"));
    auto* hi = new QHBoxLayout;
    hi->addWidget(btnLocalizarImagem);
    hi->addWidget(excluirImg);
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"));
    imprimir->setObjectName(QStringLiteral("btnImprimirImagem"));
    hi->addWidget(imprimir);
    // The picture at the top-left corner of one page of the printer chosen.
    connect(imprimir, &QPushButton::clicked, this, [this] {
        if (m_imagemOriginal.isNull())
            return;
        QPrinter impressora;
        QPrintDialog escolha(&impressora, this);
        if (escolha.exec() != QDialog::Accepted)
            return;
        QPainter pintor(&impressora);
        pintor.drawPixmap(0, 0, imgVeiculo->pixmap());
    });
    // Enlarge and shrink by 100 pixels in width and height.
    for (const auto& [texto, passo] : {std::pair{"+", 100}, std::pair{"−", -100}}) {
        auto* b = new QPushButton(QString::fromUtf8(texto));
        b->setObjectName(passo > 0 ? QStringLiteral("btnAmpliarImagem") : QStringLiteral("btnReduzirImagem"));
        hi->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, passo = passo] {
            const QPixmap atual = imgVeiculo->pixmap();
            if (atual.isNull() || m_imagemOriginal.isNull())
                return;
            const QSize alvo(qMax(1, atual.width() + passo), qMax(1, atual.height() + passo));
            imgVeiculo->setPixmap(QPixmap::fromImage(
                m_imagemOriginal.scaled(alvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        });
    }
    hi->addStretch();
    vi->addLayout(hi);
    connect(btnLocalizarImagem, &QPushButton::clicked, this, [this] {
        if (m_dados->CodigoPessoa() <= 0) {
            ShowMessage(QStringLiteral("Selecione uma pessoa!"));
            return;
        }
        QString pasta = m_dados->PastaImagens();
        if (pasta.isEmpty())
            pasta = QCoreApplication::applicationDirPath();
        QString arquivo;
        if (!PromptForOpenFile(
                arquivo,
                QStringLiteral("Arquivos IMAGEM (*.jpg)|*.jpg|Arquivos IMAGEM (*.bmp)|*.bmp|Arquivos "
                               "IMAGEM (*.png)|*.png|Todos os Arquivos (*.*)|*.*"),
                pasta, QStringLiteral("*.jpg"), QStringLiteral("Selecione o Arquivo de Imagem.")) ||
            arquivo.isEmpty())
            return;
        try {
            m_dados->AdicionarImagem(QFileInfo(arquivo).absoluteFilePath());
            mostrarImagem();
        } catch (const std::exception& e) {
            mostrarErro(e, QStringLiteral("Erro: "));
        }
    });
    connect(excluirImg, &QPushButton::clicked, this, [this] {
        TDBQuery& img = m_dados->Imagens();
        if (img.Active() && !img.IsEmpty()) {
            img.Delete();
            mostrarImagem();
        }
    });
    m_dados->DSImagens->OnDataChange = [this](TDataSource&, TField* campo) {
        if (!campo)
            mostrarImagem();
    };
    pcVeiculos->addTab(tbsImagens, QStringLiteral("Imagens"));
    tbsMarcas = new QWidget;
    auto* vm = new QVBoxLayout(tbsMarcas);
    edtPesquisaMarca = new QLineEdit;
    edtPesquisaMarca->setObjectName(QStringLiteral("edtPesquisaMarca"));
    vm->addWidget(edtPesquisaMarca);
    vm->addWidget(NavegadorPessoa(m_dados->DSMarcas, true, QStringLiteral("navMarcas")));
    DBGridMarcas = new TDBGrid;
    DBGridMarcas->setObjectName(QStringLiteral("DBGridMarcas"));
    DBGridMarcas->SetDataSource(m_dados->DSMarcas);
    DBGridMarcas->Model()->SetColumns({{QStringLiteral("DESCRICAO_MARCA"), QStringLiteral("Descrição")}});
    MaiusculasNaGrade(DBGridMarcas);
    vm->addWidget(DBGridMarcas, 1);
    connect(edtPesquisaMarca, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_dados->CarregarMarcas(t.toUpper()); });
    pcVeiculos->addTab(tbsMarcas, QStringLiteral("Marcas"));
    // The current vehicle (animal) named above its pages.
    auto* atual = new QLabel;
    atual->setObjectName(QStringLiteral("lblVeiculoAtual"));
    vv->addWidget(atual);
    vv->addWidget(pcVeiculos);
    m_dados->DSVeiculos->OnDataChange = [this, atual, pet](TDataSource&, TField*) {
        const TDBQuery& v = m_dados->Veiculos();
        atual->setText(!v.Active() || v.IsEmpty() ? QString()
                       : pet                      ? v.FieldByName(QStringLiteral("MODELO")).AsString()
                             : v.FieldByName(QStringLiteral("MODELO")).AsString() + QStringLiteral(" - ") +
                                   v.FieldByName(QStringLiteral("PLACA")).AsString());
    };
    connect(pcVeiculos, &QTabWidget::currentChanged, this, [this](int i) {
        try {
            if (pcVeiculos->widget(i) == tbsImagens) {
                m_dados->CarregarImagens();
                mostrarImagem();
            } else {
                m_dados->CarregarMarcas();
            }
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    });
    pcCadastro->addTab(tbsVeiculos, pet ? QStringLiteral("Animais") : QStringLiteral("Veículos"));

    tbsWeb = new QWidget;
    auto* fw = new QFormLayout(tbsWeb);
    edtEmailWeb =
        CaixaPessoa(fw, QStringLiteral("E-mail:"), m_dados->DSPessoa, QStringLiteral("EMAIL_CLIENTE"), false);
    edtSenha = new QLineEdit;
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    fw->addRow(QStringLiteral("Senha:"), edtSenha);
    connect(edtEmailWeb, &QLineEdit::editingFinished, this, [this] { m_dados->EmailWebDeixado(); });
    // The typed password becomes its digest when the box is left; the box never shows the digest, so
    // passing through it never digests a digest.
    connect(edtSenha, &QLineEdit::editingFinished, this, [this] {
        m_dados->DefinirSenha(edtSenha->text().toLower());
        edtSenha->clear();
    });
    pcCadastro->addTab(tbsWeb, QStringLiteral("Acesso Web"));

    if (!pet) {
        tbsVendedores = new QWidget;
        auto* vs = new QVBoxLayout(tbsVendedores);
        DBGridVendedores = new TDBGrid;
        DBGridVendedores->setObjectName(QStringLiteral("DBGridVendedores"));
        DBGridVendedores->SetReadOnly(true);
        DBGridVendedores->SetDataSource(m_dados->DSVendedores);
        DBGridVendedores->Model()->SetColumns(
            {{QStringLiteral("NOME"), QStringLiteral("Nome do Colaborador")},
             {QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ")},
             {QStringLiteral("TEL"), QStringLiteral("Fone/WhatsApp")}});
        vs->addWidget(DBGridVendedores, 1);
        auto* hs = new QHBoxLayout;
        btnAdicionarVendedor = new QPushButton(QStringLiteral("Adicionar Vendedor"));
        btnAdicionarVendedor->setObjectName(QStringLiteral("btnAdicionarVendedor"));
        btnExcluirVendedor = new QPushButton(QStringLiteral("Excluir Vendedor"));
        btnExcluirVendedor->setObjectName(QStringLiteral("btnExcluirVendedor"));
        hs->addWidget(btnAdicionarVendedor);
        hs->addWidget(btnExcluirVendedor);
        hs->addStretch();
        vs->addLayout(hs);
        connect(btnAdicionarVendedor, &QPushButton::clicked, this, [this] {
            if (!OnEscolherVendedor || m_dados->CodigoPessoa() <= 0)
                return;
            int cod = 0;
            QString nome;
            if (!OnEscolherVendedor(cod, nome) || cod <= 0)
                return;
            try {
                m_dados->AdicionarVendedor(cod, nome);
            } catch (const std::exception& e) {
                mostrarErro(e);
            }
        });
        btnAdicionarVendedor->setEnabled(static_cast<bool>(OnEscolherVendedor));
        connect(btnExcluirVendedor, &QPushButton::clicked, this, [this] {
            const TDBQuery& v = m_dados->Vendedores();
            if (!v.Active() || v.IsEmpty())
                return;
            if (ApplicationMessageBox(QStringLiteral("Confirma exclusão do vendedor?"),
                                      QStringLiteral("Atenção"), MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
                return;
            try {
                m_dados->ExcluirVendedor();
            } catch (const std::exception& e) {
                mostrarErro(e);
            }
        });
        pcCadastro->addTab(tbsVendedores, QStringLiteral("Vendedores"));
    }
}

void TFrmPessoa::mostrarImagem() {
    const TDBQuery& img = m_dados->Imagens();
    if (!img.Active() || img.IsEmpty()) {
        imgVeiculo->clear();
        return;
    }
    QImageReader leitor(img.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        imgVeiculo->clear();
        ShowMessage(QStringLiteral("Erro Imagem: ") + leitor.errorString());
        return;
    }
    m_imagemOriginal = imagem;
    imgVeiculo->setPixmap(QPixmap::fromImage(imagem));
}

void TFrmPessoa::subPaginaMudou(int indice) {
    QWidget* w = pcCadastro->widget(indice);
    const bool lista = w == tbsReferencias || w == tbsContas || w == tbsVeiculos;
    try {
        // A list of a person being included waits for the person's save.
        if (lista && m_dados->Pessoa().State() == TDataSetState::dsInsert && !Salvar())
            return;
        if (w == tbsReferencias)
            m_dados->CarregarReferencias();
        else if (w == tbsContas)
            m_dados->CarregarContas();
        else if (w == tbsVeiculos) {
            m_dados->CarregarVeiculos(m_dados->CodigoPessoa());
            m_dados->CarregarMarcas();
        } else if (w == tbsVendedores)
            m_dados->CarregarVendedores();
        else if (indice == 0) {
            m_dados->CarregarReferencias();
            m_dados->CarregarContas();
        }
    } catch (const std::exception& e) {
        mostrarErro(e);
    }
}

void TFrmPessoa::montarCargoEmailVeiculos() {
    const bool pet = m_dados->PetShop;
    tbsCargo = new QWidget;
    tbsCargo->setObjectName(QStringLiteral("tbsCargo"));
    auto* vc = new QVBoxLayout(tbsCargo);
    edtPesquisaCargo = new QLineEdit;
    edtPesquisaCargo->setObjectName(QStringLiteral("edtPesquisaCargo"));
    vc->addWidget(edtPesquisaCargo);
    vc->addWidget(NavegadorPessoa(m_dados->DSCargo, true, QStringLiteral("navCargo")));
    DBGridCargo = new TDBGrid;
    DBGridCargo->setObjectName(QStringLiteral("DBGridCargo"));
    DBGridCargo->SetDataSource(m_dados->DSCargo);
    DBGridCargo->Model()->SetColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    MaiusculasNaGrade(DBGridCargo);
    vc->addWidget(DBGridCargo, 1);
    connect(edtPesquisaCargo, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_dados->CarregarCargos(t.toUpper()); });
    PageControl1->addTab(tbsCargo, QStringLiteral("Cargo"));

    tbsEmail = new QWidget;
    tbsEmail->setObjectName(QStringLiteral("tbsEmail"));
    auto* ve = new QVBoxLayout(tbsEmail);
    auto* grupo = new QGroupBox(QStringLiteral("Consulta de Clientes"));
    grupo->setToolTip(QStringLiteral("Selecione um ou mais clientes"));
    auto* vg = new QVBoxLayout(grupo);
    DBGridListaEmail = new TDBGrid;
    DBGridListaEmail->setObjectName(QStringLiteral("DBGridListaEmail"));
    DBGridListaEmail->SetReadOnly(true);
    DBGridListaEmail->SetMultiSelect(true);
    DBGridListaEmail->SetDataSource(m_dados->DSPessoaConsulta);
    DBGridListaEmail->Model()->SetColumns({{QStringLiteral("CODCLI"), QStringLiteral("Código")},
                                           {QStringLiteral("NOME"), QStringLiteral("Nome do Cliente")},
                                           {QStringLiteral("EMAIL"), QStringLiteral("E-mail")},
                                           {QStringLiteral("TEL"), QStringLiteral("Telefone 1")},
                                           {QStringLiteral("TEL2"), QStringLiteral("Telefone 2")},
                                           {QStringLiteral("TEL3"), QStringLiteral("Telefone 3")},
                                           {QStringLiteral("TELCOB"), QStringLiteral("Tel. Cob. 1")},
                                           {QStringLiteral("TEL2COB"), QStringLiteral("Tel. Cob. 2")},
                                           {QStringLiteral("DESCRICAO"), QStringLiteral("Cidade")},
                                           {QStringLiteral("UF_1"), QStringLiteral("UF")}});
    vg->addWidget(DBGridListaEmail);
    ve->addWidget(grupo, 1);
    auto* he = new QHBoxLayout;
    he->addWidget(
        GrupoRadios(QStringLiteral("E-mail"),
                    {QStringLiteral("COM E-MAIL"), QStringLiteral("SEM E-MAIL"), QStringLiteral("TODOS")}, 2,
                    rgEmail, QStringLiteral("rgEmail")));
    he->addWidget(GrupoRadios(QStringLiteral("Situação"),
                              {QStringLiteral("ATIVO"), QStringLiteral("INATIVO"), QStringLiteral("TODOS")},
                              2, rgAtividade, QStringLiteral("rgAtividade")));
    btnGerenciadorEmail = new QPushButton(QStringLiteral("Gerenciador de E-&mail"));
    btnGerenciadorEmail->setObjectName(QStringLiteral("btnGerenciadorEmail"));
    he->addWidget(btnGerenciadorEmail);
    ve->addLayout(he);
    for (QButtonGroup* g : {rgEmail, rgAtividade})
        connect(g, &QButtonGroup::idClicked, this, [this](int) {
            try {
                EditPesquisaChange();
            } catch (const std::exception& e) {
                mostrarErro(e);
            }
        });
    connect(btnGerenciadorEmail, &QPushButton::clicked, this, &TFrmPessoa::GerenciadorEmail);
    PageControl1->addTab(tbsEmail, QStringLiteral("E-mail"));

    if (pet) {
        // The pet-shop layout has no vehicle service search; its widgets stay as hidden defaults.
        cbxClassificacao = new QComboBox(this);
        cbxOrdemVeiculos = new QComboBox(this);
        edtDataIniVeic = new QLineEdit(this);
        edtDataFimVeic = new QLineEdit(this);
        edtPesquisaConsVeic = new QLineEdit(this);
        for (QWidget* w : std::initializer_list<QWidget*>{cbxClassificacao, cbxOrdemVeiculos, edtDataIniVeic,
                                                          edtDataFimVeic, edtPesquisaConsVeic})
            w->hide();
        return;
    }
    tbsConsultaVeiculos = new QWidget;
    tbsConsultaVeiculos->setObjectName(QStringLiteral("tbsConsultaVeiculos"));
    auto* vv = new QVBoxLayout(tbsConsultaVeiculos);
    auto* hv = new QHBoxLayout;
    hv->addWidget(new QLabel(QStringLiteral("Pesquisar:")));
    edtPesquisaConsVeic = new QLineEdit;
    edtPesquisaConsVeic->setObjectName(QStringLiteral("edtPesquisaConsVeic"));
    hv->addWidget(edtPesquisaConsVeic, 1);
    hv->addWidget(new QLabel(QStringLiteral("Data inicial:")));
    edtDataIniVeic = new QLineEdit;
    edtDataIniVeic->setObjectName(QStringLiteral("edtDataIniVeic"));
    edtDataIniVeic->setInputMask(QStringLiteral("99/99/9999;_"));
    hv->addWidget(edtDataIniVeic);
    hv->addWidget(new QLabel(QStringLiteral("Data final:")));
    edtDataFimVeic = new QLineEdit;
    edtDataFimVeic->setObjectName(QStringLiteral("edtDataFimVeic"));
    edtDataFimVeic->setInputMask(QStringLiteral("99/99/9999;_"));
    hv->addWidget(edtDataFimVeic);
    hv->addWidget(new QLabel(QStringLiteral("Classificação:")));
    cbxClassificacao = new QComboBox;
    cbxClassificacao->setObjectName(QStringLiteral("cbxClassificacao"));
    cbxClassificacao->addItems({QStringLiteral("Data Revisão"), QStringLiteral("Data Troca Óleo"),
                                QStringLiteral("Data Troca Filtro"), QStringLiteral("Data Correia Próxima"),
                                QStringLiteral("Modelo"), QStringLiteral("Placa")});
    hv->addWidget(cbxClassificacao);
    hv->addWidget(new QLabel(QStringLiteral("Ordenação:")));
    cbxOrdemVeiculos =
        EscolhaLista({QStringLiteral("Nome do Cliente"), QStringLiteral("Modelo"), QStringLiteral("Placa")},
                     -1, QStringLiteral("cbxOrdemVeiculos"));
    hv->addWidget(cbxOrdemVeiculos);
    vv->addLayout(hv);
    DBGridConsVeiculos = new TDBGrid;
    DBGridConsVeiculos->setObjectName(QStringLiteral("DBGridConsVeiculos"));
    DBGridConsVeiculos->SetReadOnly(true);
    DBGridConsVeiculos->SetDataSource(m_dados->DSPessoaConsulta);
    DBGridConsVeiculos->Model()->SetColumns(
        {{QStringLiteral("NOME"), QStringLiteral("Nome do Cliente")},
         {QStringLiteral("PLACA"), QStringLiteral("Placa")},
         {QStringLiteral("MODELO"), QStringLiteral("Modelo")},
         {QStringLiteral("REVISAO_DATA"), QStringLiteral("Revisão")},
         {QStringLiteral("OLEO_DATA"), QStringLiteral("Troca de Óleo")},
         {QStringLiteral("FILTRO_DATA"), QStringLiteral("Troca de Filtro")},
         {QStringLiteral("CORREIA_DATA_PROXIMA"), QStringLiteral("Correia Data Próxima")}});
    vv->addWidget(DBGridConsVeiculos, 1);
    const auto buscar = [this] {
        try {
            PesquisarVeiculos();
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    };
    connect(edtPesquisaConsVeic, &QLineEdit::textChanged, this, buscar);
    connect(edtDataIniVeic, &QLineEdit::editingFinished, this, buscar);
    connect(edtDataFimVeic, &QLineEdit::editingFinished, this, buscar);
    connect(cbxClassificacao, &QComboBox::activated, this, buscar);
    connect(cbxOrdemVeiculos, &QComboBox::activated, this, buscar);
    PageControl1->addTab(tbsConsultaVeiculos, QStringLiteral("Consulta Veículos"));
}
