/*
 * Builds four pages of the company form and handles the buttons of two of them. Each page method
 * returns a new widget whose controls are bound by column name to a data source in Dados, so
 * values mostly travel through the binding and not through code here. The accounts and references
 * pages also fill button members, and their click handlers call the matching operation on Dados
 * and then botoesContas, which sets the buttons from the current edit state. Since botoesContas
 * touches the buttons of both pages, both must have been built before it first runs. The general
 * settings page is driven by tables: a text code beside each column picks the kind of control.
 */
#include "registers/frm_cad_emp.h"

#include "data/opcoes_empresa.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/empresa_dados.h"
#include "registers/frm_cad_emp_campos.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using talvex::registers::CampoEmpresa;

namespace {

// Creates the button without a parent. It gets one when the row layout is added to the page's own
// layout, so a row passed here must end up in a page through addLayout. The object name is read as
// Latin-1 and should stay plain ASCII.
QPushButton* botaoPagEmp(QHBoxLayout* h, const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    h->addWidget(b);
    return b;
}

// A named setting of the company row and the control that edits it.
struct ConfigNomeada {
    // Serves twice: as the field name the control is bound to, and as the tail of its object name
    // after chk, edt or cbx.
    const char* Coluna;
    // Read as UTF-8, since the captions carry accents.
    const char* Rotulo;
    const char* Escolhas; // empty: a check box; "-": a text field; otherwise the choices, by value
};

// Controls appear on the page in the order of this table. A row such as LAYOUT_ORCAMENTO with
// "1;2" becomes a combo box named cbxLAYOUT_ORCAMENTO holding the items 1 and 2, while
// LAYOUT_PET_SHOP, with no choices, becomes the check box chkLAYOUT_PET_SHOP. Adding a setting
// takes one more row here and no change to the page code.
const ConfigNomeada kConfigNomeadas[] = {
    {"LAYOUT_PET_SHOP", "Layout Pet Shop", ""},
    {"LAYOUT_ORCAMENTO", "Layout Orçamento", "1;2"},
    {"LAYOUT_ORDEM_SERVICO", "Layout Ordem de Serviço", "1;2;3;4"},
    {"DESATIVAR_IMPRESSAO_RASCUNHO", "Desativar Impressão Rascunho", ""},
    {"LAYOUT_PRECO_PRODUTO", "Layout Preço Produto", "0;1;2"},
    {"PRECO_VISTA_DESCONTO_PRAZO", "Preço à Vista com Desconto sobre o Prazo", ""},
    {"OCULTAR_CUSTOS_USUARIO", "Ocultar Custos para Usuário", ""},
    {"LISTA_PRODUTO_SIMPLIFICADA", "Lista de Produtos Simplificada", ""},
    {"ESTOQUE_POR_LOCALIDADE", "Estoque por Localidade", ""},
    {"ESTOQUE_POR_LOCALIDADE_USUARIO", "Estoque por Localidade do Usuário", ""},
    {"BLOQUEAR_ESTOQUE_USUARIO", "Bloquear Estoque para Usuário", ""},
    {"ESTOQUE_NA_AUTORIZACAO", "Estoque na Autorização da NF-e", ""},
    {"BUSCA_POR_REFERENCIA", "Busca por Referência", ""},
    {"BUSCA_POR_REF_FORNECEDOR", "Busca por Referência do Fornecedor", ""},
    {"LAYOUT_ETIQUETA", "Layout Etiqueta", "1;2;3"},
    {"ETIQUETA_TERMICA_PADRAO", "Etiqueta Térmica Padrão", ""},
    {"ETIQUETA_TERMICA_RODAPE", "Etiqueta Térmica com Rodapé", ""},
    {"TEXTO_RODAPE_ETIQUETA", "Texto Rodapé Etiqueta", "-"},
    {"PESQUISA_PESSOA_AO_DIGITAR", "Pesquisar Pessoa ao Digitar", ""},
    {"CAMPO_DADOS_ADIC_PESSOA", "Campo Dados Adicionais da Pessoa", "DADOS_ADIC;DADOS_ADIC2;INF_ADIC"},
    {"DUPLICIDADE_CPF_CNPJ_PESSOA", "Duplicidade CPF/CNPJ Pessoa", "0;1;2"},
    {"SAIDA_SEM_CLIENTE_PADRAO", "Saída sem Cliente Padrão", ""},
    {"SAIDA_SEM_AVISO_ATRASO", "Saída sem Aviso de Atraso", ""},
    {"SAIDA_PARCELAS_OPCIONAIS", "Saída com Parcelas Opcionais", ""},
    {"SAIDA_CONFERIR_PARCELAS", "Saída Conferir Parcelas", ""},
    {"SAIDA_LIBERAR_ALTERACAO", "Saída Liberar Alteração", ""},
    {"SAIDA_COMPROVANTE_A4", "Saída Comprovante A4", ""},
    {"SAIDA_COMPROVANTE_L1", "Saída Comprovante Layout 1", ""},
    {"SAIDA_OCULTAR_LOGO", "Saída Ocultar Logo", ""},
    {"SAIDA_OCULTAR_VALOR_VISTA_PRAZO", "Saída Ocultar Valor à Vista/Prazo", ""},
    {"SAIDA_EXIBIR_COMPOSICAO", "Saída Exibir Composição", ""},
    {"SAIDA_AVISO_ESTOQUE", "Saída Aviso de Estoque", ""},
    {"LOCAL_EMISSAO_PROMISSORIA", "Local Emissão Promissória", "-"},
    {"SAIDA_CONSULTA_DO_DIA", "Saída Consulta do Dia", ""},
    {"SAIDA_CONTRATO_METRAGEM", "Saída Contrato Metragem", ""},
    {"SAIDA_GRUPO_CLIENTES_DIVERSOS", "Saída Grupo Clientes Diversos", ""},
    {"SAIDA_IMPORTA_ORC_SOMENTE_APROVADO", "Importar Somente Orçamento Aprovado", ""},
    {"SAIDA_IMPORTA_ORC_REVENDA", "Importar Orçamento Revenda", ""},
    {"SAIDA_IMPORTA_ORC_PIS_COFINS_99", "Importar Orçamento PIS/COFINS 99", ""},
    {"SAIDA_IMPORTA_ORC_TRIBUTACAO_CFOP", "Importar Orçamento Tributação pelo CFOP", ""},
    {"DISPENSA_VALIDACAO_CFE", "Dispensa Validação CF-e", ""},
    {"CONSULTA_ITEM_LINHA_DESTACADA", "Consulta Item Linha Destacada", ""},
    {"CONSULTA_ITEM_PRODUTOS_SOMENTE_ADMIN", "Consulta Item Produtos Somente Admin", ""},
    {"NFE_ITEM_POR_REFERENCIA", "NF-e: Item por Referência", ""},
};

} // namespace

// Every field here is bound to the company row except the port. The page is returned without a
// parent, so the caller must place it in the form, which then owns it along with all the controls
// inside.
QWidget* TfrmCadEmp::paginaParametros() {
    TDataSource* ds = Dados->DSEmpresa.get();
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* f = new QFormLayout;
    CampoEmpresa(f, QStringLiteral("Token IBPT:"), ds, QStringLiteral("TOKEN_IBPT"), "edtTokenIBPT");
    auto* valor = new TDBComboBox;
    valor->setObjectName(QStringLiteral("cbxValorVistaPrazo"));
    valor->addItems({QStringLiteral("Valor Vista"), QStringLiteral("Valor Prazo")});
    valor->SetDataSource(ds);
    valor->SetDataField(QStringLiteral("VALOR_VISTA_PRAZO"));
    f->addRow(QStringLiteral("Selecione o valor de venda"), valor);
    v->addLayout(f);
    auto* gBanco = new QGroupBox(QStringLiteral("Configurações Banco de Dados"));
    auto* fb = new QFormLayout(gBanco);
    // This field and the host below are kept in members as well as bound, so the rest of the form
    // can reach them directly.
    edtDatabaseName = CampoEmpresa(fb, QStringLiteral("Nome Base Dados (database_name):"), ds,
                                   QStringLiteral("DATABASE_NAME"), "edtDatabaseName");
    edtDatabaseHost = CampoEmpresa(fb, QStringLiteral("Local Base Dados (host):"), ds,
                                   QStringLiteral("DATABASE_HOST"), "edtDatabaseHost");
    v->addWidget(gBanco);
    auto* gWpp = new QGroupBox(QStringLiteral("Configurações Servidor WhatsApp"));
    auto* fw = new QFormLayout(gWpp);
    CampoEmpresa(fw, QStringLiteral("Endereço IP:"), ds, QStringLiteral("IP_SERVER_WPP"), "edtIPServerWpp");
    // A plain line edit with no data source: unlike its neighbours, its text does not follow a
    // column by itself, which is why the pointer is kept in a member.
    edtPortaWpp = new QLineEdit;
    edtPortaWpp->setObjectName(QStringLiteral("edtPortaWpp"));
    fw->addRow(QStringLiteral("Porta:"), edtPortaWpp);
    v->addWidget(gWpp);
    auto* fp = new QFormLayout;
    CampoEmpresa(fp, QStringLiteral("Caminho de Arquivos:"), ds, QStringLiteral("PATH_FILES"),
                 "edtPathFiles");
    v->addLayout(fp);
    v->addStretch();
    return w;
}

// Builds the bank account page on DSContas. It assigns the five account buttons and the grid,
// which botoesContas and the click handlers rely on.
QWidget* TfrmCadEmp::paginaContas() {
    TDataSource* ds = Dados->DSContas.get();
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* bts = new QHBoxLayout;
    btnIncluirConta = botaoPagEmp(bts, QStringLiteral("Inclu&ir Conta"), "btnIncluirConta");
    btnAlterarConta = botaoPagEmp(bts, QStringLiteral("Al&terar Conta"), "btnAlterarConta");
    btnSalvarConta = botaoPagEmp(bts, QStringLiteral("&Salvar Conta"), "btnSalvarConta");
    btnCancelarConta = botaoPagEmp(bts, QStringLiteral("Cance&lar Conta"), "btnCancelarConta");
    btnExcluirConta = botaoPagEmp(bts, QStringLiteral("&Excluir C&onta"), "btnExcluirConta");
    bts->addStretch();
    v->addLayout(bts);
    auto* f = new QFormLayout;
    CampoEmpresa(f, QStringLiteral("Nº Banco"), ds, QStringLiteral("NUMBANCO"), "edtNumBanco");
    // The lookup edits the same NUMBANCO column as the text field above, so the bank can be given
    // by number or picked by name. It matches NUMBANCO against CODBACEN in the list of banks and
    // shows NOMEBANCO; the account row stores only the number.
    auto* banco = new TDBLookupComboBox;
    banco->setObjectName(QStringLiteral("cbxBanco"));
    banco->SetDataSource(ds);
    banco->SetDataField(QStringLiteral("NUMBANCO"));
    banco->SetListSource(Dados->DSBancos.get());
    banco->SetKeyField(QStringLiteral("CODBACEN"));
    banco->SetListField(QStringLiteral("NOMEBANCO"));
    f->addRow(QStringLiteral("Nome do Banco:"), banco);
    CampoEmpresa(f, QStringLiteral("Nº Agência:"), ds, QStringLiteral("NUMAG"), "edtNumAg");
    CampoEmpresa(f, QStringLiteral("Nº Conta Corrente:"), ds, QStringLiteral("NUMCC"), "edtNumCC");
    CampoEmpresa(f, QStringLiteral("Endereço:"), ds, QStringLiteral("ENDERECO"), "edtEnderecoAg");
    CampoEmpresa(f, QStringLiteral("Cidade:"), ds, QStringLiteral("CIDADEAG"), "edtCidadeAg");
    // CampoEmpresa returns the edit it created, so limits and masks can be chained onto it. Here
    // the state code is held to two characters.
    CampoEmpresa(f, QStringLiteral("UF:"), ds, QStringLiteral("UF"), "edtUFAg")->setMaxLength(2);
    // The mask lays the postal code out as five digits, a hyphen and three digits.
    CampoEmpresa(f, QStringLiteral("CEP:"), ds, QStringLiteral("CEP"), "edtCEPAg")
        ->SetEditMask(QStringLiteral("99999-999"));
    // The counter builds label, column and object name together: for i = 2 they are "Telefone 2:",
    // TEL2 and edtTelConta2. The temporary Latin-1 buffer lives until the whole statement ends, so
    // the pointer from constData stays valid through both calls; storing that pointer in a
    // variable first would leave it dangling.
    for (int i = 1; i <= 3; ++i)
        mascaraTelefone(CampoEmpresa(f, QStringLiteral("Telefone %1:").arg(i), ds,
                                     QStringLiteral("TEL%1").arg(i),
                                     QStringLiteral("edtTelConta%1").arg(i).toLatin1().constData()),
                        true);
    v->addLayout(f);
    v->addWidget(talvex::registers::NavegadorEmpresa(ds));
    dbgContas = new TDBGrid;
    dbgContas->setObjectName(QStringLiteral("dbgContas"));
    // The grid shares its data source with the fields above, so both work on the same current
    // account.
    dbgContas->SetDataSource(ds);
    dbgContas->Model()->SetColumns({{QStringLiteral("NUMBANCO"), QStringLiteral("Nº Banco")},
                                    {QStringLiteral("nome_banco"), QStringLiteral("Nome do Banco")},
                                    {QStringLiteral("NUMAG"), QStringLiteral("Agência")},
                                    {QStringLiteral("NUMCC"), QStringLiteral("Conta Corrente")}});
    v->addWidget(dbgContas);
    connect(btnIncluirConta, &QPushButton::clicked, this, &TfrmCadEmp::IncluirContaClick);
    connect(btnAlterarConta, &QPushButton::clicked, this, &TfrmCadEmp::AlterarContaClick);
    connect(btnSalvarConta, &QPushButton::clicked, this, &TfrmCadEmp::SalvarContaClick);
    connect(btnCancelarConta, &QPushButton::clicked, this, &TfrmCadEmp::CancelarContaClick);
    connect(btnExcluirConta, &QPushButton::clicked, this, &TfrmCadEmp::ExcluirContaClick);
    return w;
}

// Mirrors the accounts page, but on DSReferencias. Some columns, such as ENDERECO and TEL1, have
// the same names on both pages and are told apart by the data source alone. The object names must
// differ (edtTelRef1 against edtTelConta1), because findChild searches the whole form by name.
QWidget* TfrmCadEmp::paginaReferencias() {
    TDataSource* ds = Dados->DSReferencias.get();
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* bts = new QHBoxLayout;
    btnIncluirRef = botaoPagEmp(bts, QStringLiteral("Incl&uir Referência"), "btnIncluirRef");
    btnAlterarRef = botaoPagEmp(bts, QStringLiteral("Al&terar Referência"), "btnAlterarRef");
    btnSalvarRef = botaoPagEmp(bts, QStringLiteral("Salvar Re&ferência"), "btnSalvarRef");
    btnCancelarRef = botaoPagEmp(bts, QStringLiteral("Cance&lar Referência"), "btnCancelarRef");
    btnExcluirRef = botaoPagEmp(bts, QStringLiteral("Excluir &Referência"), "btnExcluirRef");
    bts->addStretch();
    v->addLayout(bts);
    auto* f = new QFormLayout;
    CampoEmpresa(f, QStringLiteral("Nome da Loja / Referência:"), ds, QStringLiteral("NOMEREF"),
                 "edtNomeRef");
    CampoEmpresa(f, QStringLiteral("Contato:"), ds, QStringLiteral("CONTATO"), "edtContatoRef");
    CampoEmpresa(f, QStringLiteral("Endereço:"), ds, QStringLiteral("ENDERECO"), "edtEnderecoRef");
    // As on the accounts page, i = 3 gives the column TEL3, here with the object name edtTelRef3.
    for (int i = 1; i <= 3; ++i)
        mascaraTelefone(CampoEmpresa(f, QStringLiteral("Telefone %1:").arg(i), ds,
                                     QStringLiteral("TEL%1").arg(i),
                                     QStringLiteral("edtTelRef%1").arg(i).toLatin1().constData()),
                        true);
    CampoEmpresa(f, QStringLiteral("Observações:"), ds, QStringLiteral("OBSERVACOES"), "edtObsRef");
    v->addLayout(f);
    v->addWidget(talvex::registers::NavegadorEmpresa(ds));
    dbgReferencias = new TDBGrid;
    dbgReferencias->setObjectName(QStringLiteral("dbgReferencias"));
    dbgReferencias->SetDataSource(ds);
    dbgReferencias->Model()->SetColumns({{QStringLiteral("CODREF"), QStringLiteral("Código")},
                                         {QStringLiteral("NOMEREF"), QStringLiteral("Nome / Referência")},
                                         {QStringLiteral("CONTATO"), QStringLiteral("Contato")}});
    v->addWidget(dbgReferencias);
    connect(btnIncluirRef, &QPushButton::clicked, this, &TfrmCadEmp::IncluirRefClick);
    connect(btnAlterarRef, &QPushButton::clicked, this, &TfrmCadEmp::AlterarRefClick);
    connect(btnSalvarRef, &QPushButton::clicked, this, &TfrmCadEmp::SalvarRefClick);
    connect(btnCancelarRef, &QPushButton::clicked, this, &TfrmCadEmp::CancelarRefClick);
    connect(btnExcluirRef, &QPushButton::clicked, this, &TfrmCadEmp::ExcluirRefClick);
    return w;
}

// Puts one fixed check box at the top and then a scrolling form filled from two sources: the table
// of named settings, followed by the company options that have no column name of their own in
// Coluna.
QWidget* TfrmCadEmp::paginaGerais() {
    TDataSource* ds = Dados->DSEmpresa.get();
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* gLog = new QGroupBox(QStringLiteral("Registro de Log"));
    auto* vl = new QVBoxLayout(gLog);
    auto* log = new TDBCheckBox(QStringLiteral("Transações Base de Dados"));
    log->setObjectName(QStringLiteral("chkLOG_TRANSACAO_BD"));
    log->SetDataSource(ds);
    log->SetDataField(QStringLiteral("LOG_TRANSACAO_BD"));
    vl->addWidget(log);
    v->addWidget(gLog);
    auto* area = new QScrollArea;
    // Lets the content follow the width of the scroll area; without it the form would keep its own
    // size when the window is resized.
    area->setWidgetResizable(true);
    auto* conteudo = new QWidget;
    auto* f = new QFormLayout(conteudo);
    // Makes one bound control from a column, a caption and a choice code. It captures the local
    // variables by reference, so it must not outlive this method. A null QString counts as empty
    // and also gives a check box.
    const auto campo = [&](const QString& coluna, const QString& rotulo, const QString& escolhas) {
        if (escolhas.isEmpty()) {
            auto* b = new TDBCheckBox(rotulo);
            b->setObjectName(QStringLiteral("chk") + coluna);
            b->SetDataSource(ds);
            b->SetDataField(coluna);
            // The check box shows its own caption, so the label side of the row is left blank.
            f->addRow(QString(), b);
        } else if (escolhas == QLatin1String("-")) {
            CampoEmpresa(f, rotulo, ds, coluna, ("edt" + coluna.toLatin1()).constData());
        } else {
            auto* b = new TDBComboBox;
            b->setObjectName(QStringLiteral("cbx") + coluna);
            // Splits the code into items in the order written: "DADOS_ADIC;DADOS_ADIC2;INF_ADIC"
            // gives three entries.
            b->addItems(escolhas.split(QLatin1Char(';')));
            b->SetDataSource(ds);
            b->SetDataField(coluna);
            f->addRow(rotulo, b);
        }
    };
    for (const ConfigNomeada& c : kConfigNomeadas)
        campo(QString::fromLatin1(c.Coluna), QString::fromUtf8(c.Rotulo), QString::fromLatin1(c.Escolhas));
    // The company options of their own columns (the others are named settings above).
    for (const talvex::data::OpcaoEmpresa& o : talvex::data::OpcoesEmpresa()) {
        // An option with Coluna set is skipped, otherwise its setting would get a second control
        // on this page.
        if (o.Coluna)
            continue;
        const QString nome = QString::fromLatin1(o.Nome);
        // The caption drops the first six characters of the name and turns underscores into
        // spaces, so a name of the form ABCDEF12_3 would read "Opção 12 3". Only the caption is
        // shortened: the binding below uses the full name.
        const QString rotulo =
            QStringLiteral("Opção ") + nome.mid(6).replace(QLatin1Char('_'), QLatin1Char(' '));
        // Translates the option into the same choice code as the table: its own list if it has
        // one, otherwise a null string (check box) for Ligada and "-" (text field) for any other
        // form.
        campo(nome, rotulo,
              o.Escolhas ? QString::fromLatin1(o.Escolhas)
                         : (o.Forma == talvex::data::FormaOpcao::Ligada ? QString() : QStringLiteral("-")));
    }
    // Done after the layout is installed and filled, because QScrollArea needs the widget's layout
    // in place before setWidget. The area then owns the widget.
    area->setWidget(conteudo);
    v->addWidget(area);
    return w;
}

// Derives all the button states of both pages from the data, so it can be called after any action,
// whether it worked or not. During an edit only save and cancel are enabled in that group;
// otherwise include is enabled, and alter and delete only if there are rows. With an empty account
// list and no edit open, only btnIncluirConta is active. The two groups are independent: editing
// an account does not lock the references.
void TfrmCadEmp::botoesContas() {
    const bool conta = Dados->ContaEditando();
    btnIncluirConta->setEnabled(!conta);
    btnAlterarConta->setEnabled(!conta && !Dados->Contas->IsEmpty());
    btnExcluirConta->setEnabled(!conta && !Dados->Contas->IsEmpty());
    btnSalvarConta->setEnabled(conta);
    btnCancelarConta->setEnabled(conta);
    const bool ref = Dados->ReferenciaEditando();
    btnIncluirRef->setEnabled(!ref);
    btnAlterarRef->setEnabled(!ref && !Dados->Referencias->IsEmpty());
    btnExcluirRef->setEnabled(!ref && !Dados->Referencias->IsEmpty());
    btnSalvarRef->setEnabled(ref);
    btnCancelarRef->setEnabled(ref);
}

namespace {

// Runs the action at once and turns an ERUVeException into a message. The caller then carries on
// as usual, which lets it refresh the buttons after a failure too. Exceptions of other types pass
// through.
void tentarEmp(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const ERUVeException& e) {
        ShowMessage(QStringLiteral("Erro ao salvar: ") + e.Message());
    }
}

} // namespace

void TfrmCadEmp::IncluirContaClick() {
    tentarEmp([this] { Dados->IncluirConta(); });
    // Moves the cursor to the first field of the page, ready for typing. The lookup is by object
    // name, so renaming the edit in paginaContas would silently stop this.
    if (auto* e = findChild<QWidget*>(QStringLiteral("edtNumBanco")))
        e->setFocus();
    botoesContas();
}
void TfrmCadEmp::AlterarContaClick() {
    tentarEmp([this] { Dados->AlterarConta(); });
    botoesContas();
}
void TfrmCadEmp::SalvarContaClick() {
    tentarEmp([this] { Dados->SalvarConta(); });
    // The state is read again from Dados and not assumed: if a failed save leaves the account in
    // edit mode, save and cancel stay enabled and the user can correct the data or give up.
    botoesContas();
}
void TfrmCadEmp::CancelarContaClick() {
    Dados->CancelarConta();
    botoesContas();
}
void TfrmCadEmp::ExcluirContaClick() {
    // Any answer other than yes leaves before the data is touched, so the buttons need no refresh
    // on that path.
    if (MessageDlg(QStringLiteral("Confirma exclusão?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    tentarEmp([this] { Dados->ExcluirConta(); });
    botoesContas();
}
void TfrmCadEmp::IncluirRefClick() {
    tentarEmp([this] { Dados->IncluirReferencia(); });
    // Relies on the object name given in paginaReferencias, just as the account handler does with
    // its own first field.
    if (auto* e = findChild<QWidget*>(QStringLiteral("edtNomeRef")))
        e->setFocus();
    // The shared refresh also recomputes the account buttons, which is harmless because they
    // depend only on the account state.
    botoesContas();
}
void TfrmCadEmp::AlterarRefClick() {
    tentarEmp([this] { Dados->AlterarReferencia(); });
    botoesContas();
}
void TfrmCadEmp::SalvarRefClick() {
    tentarEmp([this] { Dados->SalvarReferencia(); });
    botoesContas();
}
void TfrmCadEmp::CancelarRefClick() {
    tentarEmp([this] { Dados->CancelarReferencia(); });
    botoesContas();
}
void TfrmCadEmp::ExcluirRefClick() {
    // The deletion runs only on an explicit yes; afterwards the refresh disables alter and delete
    // if the last reference is gone.
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este contato?"), mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    tentarEmp([this] { Dados->ExcluirReferencia(); });
    botoesContas();
}
