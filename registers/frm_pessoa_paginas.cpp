/*
 * Builds the "Cadastro" tab of the person form in code: a bold name heading, an inner tab control
 * with scrolling pages, and a bottom row with the navigator and the action buttons. montarCadastro
 * drives the build and calls the page builders, which in turn call the section builders for
 * identification, address and the remaining data. The bound controls share the data source
 * m_dados->DSPessoa, so they follow the same current record. m_dados and PageControl1 must
 * therefore exist before the build starts. Section builders fill members such as edtCPF and
 * edtCEP, and the rules for leaving a box are connected only after those members are set.
 */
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
    // The check is hung on the binding, apart from the reformatting below, which only changes the
    // text shown while typing.
    e->Binding().Validar = RecusaTelefone;
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        // A box whose binding refuses changes is left alone, so the mask cannot alter the text of
        // a record that is not open for editing. A trailing dot also leaves the text exactly as
        // typed.
        if (t.endsWith(QLatin1Char('.')) || !e->Binding().CanModify())
            return;
        const QString m = TControllerUtils().MascaraTelefone(t);
        // setText does not emit textEdited, so the handler does not call itself. Skipping equal
        // text also leaves the cursor where it was; after a real change the cursor goes to the
        // end, so the next digit is appended even if the mask inserted characters.
        if (m != t) {
            e->setText(m);
            e->setCursorPosition(m.size());
        }
    });
}

// The scroll area becomes the parent of the page it is given. Callers fill the page with its
// layout first and wrap it afterwards, the order Qt asks for. The resizable flag lets the page
// grow with the tab instead of staying at its size hint.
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
    // The number is the position in the array, giving "0 - tdNaoConcederDesconto" up to "7 -
    // tdCancelamentoDesconto". Reordering the names would renumber the choices, and the limit of 8
    // has to match the array's length.
    for (int i = 0; i < 8; ++i)
        r << QStringLiteral("%1 - %2").arg(i).arg(QLatin1String(nomes[i]));
    return r;
}

} // namespace

// Builds the whole tab and adds it to PageControl1 as the last step. Each inner page is filled
// before it is wrapped and added, and the buttons are created before their signals are connected.
void TFrmPessoa::montarCadastro() {
    tbsCadastro = new QWidget;
    tbsCadastro->setObjectName(QStringLiteral("tbsCadastro"));
    auto* v = new QVBoxLayout(tbsCadastro);
    lblNome = new QLabel;
    lblNome->setObjectName(QStringLiteral("lblNome"));
    QFont f = lblNome->font();
    f.setBold(true);
    // The heading size is relative to the label's default font, so a 9 point default gives 12
    // points.
    f.setPointSize(f.pointSize() + 3);
    lblNome->setFont(f);
    v->addWidget(lblNome);
    m_linkNome = std::make_unique<TFieldDataLink>();
    m_linkNome->FieldName = QStringLiteral("NOME");
    // The heading follows the NOME field through its own link, as a plain label has no binding.
    // The field name and the handler are set before the source is attached, so a notification
    // raised by attaching already finds both. With no field available the heading is emptied
    // instead of keeping the previous name.
    m_linkNome->OnDataChange = [this] {
        TField* n = m_linkNome->Field();
        lblNome->setText(n ? n->AsString() : QString());
    };
    m_linkNome->SetDataSource(m_dados->DSPessoa);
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
    // The button is passed as a reference to the member pointer, so the call itself fills
    // btnIncluir and the others. An ampersand in the text makes the next letter the Alt shortcut,
    // for example Alt+S for "&Salvar"; "Fechar" has none.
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
    // The row had no parent until now. Adding it to the page's layout is what makes tbsCadastro
    // the parent of the navigator and the buttons, and so their owner.
    v->addLayout(botoes);
    connect(btnIncluir, &QPushButton::clicked, this, &TFrmPessoa::Incluir);
    connect(btnAlterar, &QPushButton::clicked, this, &TFrmPessoa::Alterar);
    // The lambda calls Salvar without arguments, which keeps the checked flag of the clicked
    // signal from being passed on.
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmPessoa::Excluir);
    // When OnFechar is set, the host decides what closing means and the form does not call close()
    // here. Without a handler the form closes itself.
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        if (OnFechar)
            OnFechar(this);
        else
            close();
    });
    PageControl1->addTab(tbsCadastro, QStringLiteral("Cadastro"));
}

// Lays out the first page and then connects its rules. The three section builders must run first:
// they assign the name, document, postal code, number and salary boxes that the connections at the
// end use.
void TFrmPessoa::montarDadosCadastrais(QWidget* pagina) {
    TDataSource* ds = m_dados->DSPessoa;
    auto* v = new QVBoxLayout(pagina);
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(montarIdentificacao(ds), 1);
    colunas->addWidget(montarEndereco(ds), 1);
    v->addLayout(colunas);
    v->addWidget(montarAdicionaisCadastro(ds));

    auto* tipo = new QGroupBox(QStringLiteral("Tipo Pessoa"));
    auto* gt = new QHBoxLayout(tipo);
    MarcaPessoa(gt, QStringLiteral("Cliente"), ds, QStringLiteral("CLIENTE"));
    MarcaPessoa(gt, QStringLiteral("Fornecedor"), ds, QStringLiteral("FORNECEDOR"));
    MarcaPessoa(gt, QStringLiteral("Colaborador"), ds, QStringLiteral("COLABORADOR"));
    MarcaPessoa(gt, QStringLiteral("Outro:"), ds, QStringLiteral("OUTRO"));
    auto* ft = new QFormLayout;
    // The TIPO_PESSOA box has an empty label because the "Outro:" mark just before it serves as
    // its caption. The mark and the text are separate fields of the record.
    CaixaPessoa(ft, QString(), ds, QStringLiteral("TIPO_PESSOA"));
    gt->addLayout(ft, 1);
    v->addWidget(tipo);

    // Rules of the boxes as the operator leaves them.
    const auto aoSair = [this](QWidget* w, std::function<void()> regra) {
        connect(qobject_cast<QLineEdit*>(w), &QLineEdit::editingFinished, this, [regra] { regra(); });
    };
    // editingFinished comes when Return is pressed or the box loses focus, not on each key, so
    // these rules see the finished text. The helper expects a line edit: for another kind of
    // widget its cast would give null and nothing would be connected.
    aoSair(edtCPF, [this] { documentoDeixado(); });
    aoSair(edtNome, [this] { m_dados->NomeDeixado(); });
    // The focus jumps to the number box only when PreencherCEP returns true; otherwise it stays
    // where the operator put it. The exception is caught inside the slot and shown, because Qt
    // does not support exceptions passing through its event loop.
    aoSair(edtCEP, [this] {
        try {
            if (m_dados->PreencherCEP(CaixaCEP::Principal))
                edtNumero->setFocus();
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    });
    // The casts give the list a single element type. Either part of the salary triggers the same
    // update, so it does not matter which of the two is filled in first.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtSalario), static_cast<QLineEdit*>(edtInsalubridade)})
        connect(e, &QLineEdit::editingFinished, this, [this] { m_dados->AtualizarTotalSalario(); });
}

// Name, documents, phones and e-mail.
QFormLayout* TFrmPessoa::montarIdentificacao(TDataSource* ds) {
    auto* f1 = new QFormLayout;
    edtCodigo = CaixaPessoa(f1, QStringLiteral("Código:"), ds, QStringLiteral("CODCLI"));
    // The code is locked twice: in the binding, and in the widget so that the operator cannot type
    // in it.
    edtCodigo->Binding().SetReadOnly(true);
    edtCodigo->setReadOnly(true);
    edtNome = CaixaPessoa(f1, QStringLiteral("Nome:"), ds, QStringLiteral("NOME"));
    edtCPF = CaixaPessoa(f1, QStringLiteral("CPF ou CNPJ:"), ds, QStringLiteral("CPF"));
    edtRG = CaixaPessoa(f1, QStringLiteral("RG ou IE:"), ds, QStringLiteral("RG"));
    CaixaPessoa(f1, QStringLiteral("IM:"), ds, QStringLiteral("IM"));
    edtRazaoSocial = CaixaPessoa(f1, QStringLiteral("Razão Social:"), ds, QStringLiteral("RAZAOSOC"));
    // The three phone boxes differ only in label and column, and each gets the same check and
    // mask. The boxes are not kept in members, so other code reaches these values through the
    // record's fields.
    for (const auto& [rotulo, tel] : {std::pair{"Telefone 1:", "TEL"}, std::pair{"Telefone 2:", "TEL2"},
                                      std::pair{"Telefone 3:", "TEL3"}})
        mascaraTelefone(CaixaPessoa(f1, QString::fromLatin1(rotulo), ds, QString::fromLatin1(tel)));
    auto* email = new TDBMemo;
    email->setObjectName(QStringLiteral("memEMAIL"));
    email->SetDataSource(ds);
    email->SetDataField(QStringLiteral("EMAIL"));
    email->setMaximumHeight(60);
    f1->addRow(QStringLiteral("E-mail:  (SEPARAR COM ; )"), email);
    // The layout is returned without a parent. Its boxes get their parent widget when the caller
    // has added it to the page's layout.
    return f1;
}

// The address, its city (with the state it lies in) and country.
QGroupBox* TFrmPessoa::montarEndereco(TDataSource* ds) {
    auto* endereco = new QGroupBox(QStringLiteral("Endereço"));
    auto* f2 = new QFormLayout(endereco);
    edtRua = CaixaPessoa(f2, QStringLiteral("Logradouro:"), ds, QStringLiteral("RUA"));
    edtNumero = CaixaPessoa(f2, QStringLiteral("Nº:"), ds, QStringLiteral("NUMERO"));
    CaixaPessoa(f2, QStringLiteral("Complemento:"), ds, QStringLiteral("COMPLEMENTO"));
    CaixaPessoa(f2, QStringLiteral("Bairro:"), ds, QStringLiteral("BAIRRO"));
    edtCEP = CaixaPessoa(f2, QStringLiteral("CEP:"), ds, QStringLiteral("CEP"));
    // The record stores only the city's code: CODCIDADE of the person is matched with CODCIDADE in
    // the city list. The list field names two columns, the description and the state, separated by
    // a semicolon.
    cbxCidade = new TDBLookupComboBox;
    cbxCidade->setObjectName(QStringLiteral("cbxCidade"));
    cbxCidade->SetDataSource(ds);
    cbxCidade->SetDataField(QStringLiteral("CODCIDADE"));
    cbxCidade->SetListSource(m_dados->DSCidade);
    cbxCidade->SetKeyField(QStringLiteral("CODCIDADE"));
    cbxCidade->SetListField(QStringLiteral("DESCRICAO;UF"));
    f2->addRow(QStringLiteral("Cidade:"), cbxCidade);
    auto* uf = new QLabel;
    uf->setObjectName(QStringLiteral("lblUF"));
    f2->addRow(QStringLiteral("UF:"), uf);
    // The state of the record's city, however the city came (picked, from the postal code or the CNPJ
    // lookup, or another record shown).
    m_linkCidade = std::make_unique<TFieldDataLink>();
    m_linkCidade->FieldName = QStringLiteral("CODCIDADE");
    // The handler captures the label directly, as it is not a member, and is also called by hand
    // when the combo's index changes. It must therefore be assigned before that connection is
    // made.
    m_linkCidade->OnDataChange = [this, uf] {
        TField* f = m_linkCidade->Field();
        TDataSet* cidades = m_dados->DSCidade->DataSet();
        // The label is blank when there is no field, no city in the record, or no open city list
        // to search. Otherwise a record with CODCIDADE 12 shows the UF of the list row whose
        // CODCIDADE is 12. Testing Active first avoids a lookup in a closed dataset.
        uf->setText(!f || f->IsNull() || !cidades || !cidades->Active()
                        ? QString()
                        : cidades->Lookup(QStringLiteral("CODCIDADE"), f->AsInteger(), QStringLiteral("UF"))
                              .toString());
    };
    m_linkCidade->SetDataSource(ds);
    // The city list filled after the record: its items come with the shown city.
    connect(cbxCidade, &QComboBox::currentIndexChanged, this, [this](int) { m_linkCidade->OnDataChange(); });
    cbxPais = new TDBLookupComboBox;
    cbxPais->setObjectName(QStringLiteral("cbxPais"));
    cbxPais->SetDataSource(ds);
    cbxPais->SetDataField(QStringLiteral("PAISES_BACEN"));
    cbxPais->SetListSource(m_dados->DSPaises);
    cbxPais->SetKeyField(QStringLiteral("BACEN"));
    cbxPais->SetListField(QStringLiteral("NOME_PT"));
    f2->addRow(QStringLiteral("País:"), cbxPais);
    // These two boxes edit the record's own CIDADE and UF columns as free text. They are
    // independent of the city combo and of the UF label above, which is taken from the city list.
    CaixaPessoa(f2, QStringLiteral("Cidade Exterior:"), ds, QStringLiteral("CIDADE"));
    CaixaPessoa(f2, QStringLiteral("UF Exterior:"), ds, QStringLiteral("UF"));
    return endereco;
}

// Contact, work, credit and employment data, and the record's marks.
QGroupBox* TFrmPessoa::montarAdicionaisCadastro(TDataSource* ds) {
    // The mode is read once while the page is built, so PetShop has to be set beforehand. Changing
    // it later neither adds nor removes controls.
    const bool pet = m_dados->PetShop;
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
    // Only the widget is read-only here, unlike the code box, whose binding is locked too. The
    // operator cannot type in these dates.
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
    // The total is shown, not typed: leaving the salary or insalubridade box calls
    // AtualizarTotalSalario.
    edtTotalSalario->setReadOnly(true);
    // Decimals is set to 0 on the returned box because this value is an integer code, though it
    // uses the same helper as the money fields.
    ValorPessoa(fb, QStringLiteral("Código Interno:"), ds, QStringLiteral("CODIGO_INTERNO"))->Decimals = 0;
    // These controls exist only outside pet shop mode. edtDataBloqueado is assigned in this branch
    // alone within the method, so code that touches it depends on the mode.
    if (!pet) {
        edtDataBloqueado =
            CaixaPessoa(fb, QStringLiteral("Data Bloqueado:"), ds, QStringLiteral("DATA_BLOQUEADO"));
        edtDataBloqueado->setReadOnly(true);
        CaixaPessoa(fb, QStringLiteral("Consulta SCPC:"), ds, QStringLiteral("DATA_CONSULTA_SCPC"));
        auto* valor = new TDBComboBox;
        valor->setObjectName(QStringLiteral("cbxValorVenda"));
        // The choices are added before the box is bound, so a value shown on binding already has
        // its item in the list.
        valor->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6")});
        valor->SetDataSource(ds);
        valor->SetDataField(QStringLiteral("SET_VALOR"));
        fb->addRow(QStringLiteral("Valor Venda:"), valor);
    }
    ga->addLayout(fb, 1);
    auto* marcas = new QVBoxLayout;
    MarcaPessoa(marcas, QStringLiteral("Inativo"), ds, QStringLiteral("INATIVO"));
    // This is the one mark of the group kept in a member; the others are used only through their
    // fields.
    chkBloqueado = MarcaPessoa(marcas, QStringLiteral("Bloqueado"), ds, QStringLiteral("BLOQUEADO"));
    MarcaPessoa(marcas, QStringLiteral("Não Contribuinte ICMS"), ds, QStringLiteral("NAO_CONTRIBUINTE_ICMS"));
    MarcaPessoa(marcas, QStringLiteral("Retenção ISS"), ds, QStringLiteral("RETEM_ISS"));
    if (!pet) {
        MarcaPessoa(marcas, QStringLiteral("Retenção INSS"), ds, QStringLiteral("RETEM_INSS"));
        MarcaPessoa(marcas, QStringLiteral("Expositor"), ds, QStringLiteral("EXPOSITOR"));
    }
    // The stretch takes up the spare height, which keeps the marks together at the top of the
    // column.
    marcas->addStretch();
    ga->addLayout(marcas);
    return adicionais;
}

void TFrmPessoa::montarDadosAdicionais(QWidget* pagina) {
    const bool pet = m_dados->PetShop;
    TDataSource* ds = m_dados->DSPessoa;
    auto* v = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    auto* f = new QFormLayout;
    // This is the same DADOS_ADIC column as the memo on the first page, so both controls edit one
    // value.
    CaixaPessoa(f, QStringLiteral("Observação 1:"), ds, QStringLiteral("DADOS_ADIC"));
    // The label runs one ahead of the column because the first observation lives in DADOS_ADIC.
    // For i = 1 the label is "Observação 2:" and the column OBS1; for i = 4 they are "Observação
    // 5:" and OBS4.
    for (int i = 1; i <= 4; ++i)
        CaixaPessoa(f, QStringLiteral("Observação %1:").arg(i + 1), ds, QStringLiteral("OBS%1").arg(i));
    CaixaPessoa(f, QStringLiteral("Ramo de Atividade:"), ds, QStringLiteral("RAMO_ATIVIDADE"));
    // ENDERECO_ENTREGA is a single free-text column, separate from the RUA_ENTREGA group of boxes
    // built further down.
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
        // The columns are taken by position, so each list must hold eight names in this order:
        // street, district, city, postal code, state, two phones, complement. The street and
        // postal code boxes are handed back through the reference parameters, since the
        // connections at the end of the method need them.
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
    // The combo is bound to the same CODFORMAPAGTO_CLI column as the box above it. The operator
    // can type the code or pick the description, and both end up in one field.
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
    // The sales form is built once and only its place depends on the mode: directly on the page
    // for a pet shop, otherwise inside a group box beside the bank-slip group. The due day and the
    // bank-slip fields are left out in pet shop mode.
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
    // The tuples copy the box pointers, so this loop must come after both address groups have
    // assigned them. Each connection keeps its own copy of caixa and rua. For Cobranca a
    // successful fill moves the focus to edtRuaCob, for Entrega to edtRuaEntrega. The street box
    // is the target because here it also holds the house number, while the main address has a
    // separate number box.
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
