/*
 * Builds the people screen's list pages and their behaviour: references, bank accounts, vehicles
 * or animals with pictures and brands, web access, sellers, and the top-level job, e-mail and
 * vehicle search pages. Each page is bound to a data source of m_dados, which does the loading and
 * storing; the handlers here pass it the current person's code or the typed text, and the bound
 * grids follow the result. subPaginaMudou loads a list when its tab is opened, after saving a
 * person still being inserted. The pet-shop flag picks the animal fields and leaves out brand
 * lookup, sellers and vehicle search.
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

// Caption and field of each column of the lists, in their order.
struct PessoaColuna {
    // The captions hold accented letters as UTF-8 bytes, so they must go through
    // QString::fromUtf8, as pessoaRotulosCampos does.
    const char* rotulo;
    const char* campo;
};

// The order here is the order of the boxes and of the grid's columns. At namespace scope the array
// behind an initializer_list lives as long as the program, so the lists can be passed on by value.
const std::initializer_list<PessoaColuna> kPessoaReferencias = {
    {"Nome da Loja / Referência:", "NOMEREF"},
    {"Contato:", "CONTATO"},
    {"Telefone 1:", "TEL1"},
    {"Telefone 2:", "TEL2"},
    {"Telefone 3:", "TEL3"},
    {"Observações:", "OBSERVACOES"},
    {"Endereço:", "ENDERECO"},
};

// NUMBANCO also feeds the bank-name lookup that montarListas adds to this page, so both controls
// work on the same field.
const std::initializer_list<PessoaColuna> kPessoaContas = {
    {"Nº Banco", "NUMBANCO"},        {"Nº Agência:", "NUMAG"},
    {"Nº Conta Corrente:", "NUMCC"}, {"Telefone 1:", "TEL1"},
    {"Telefone 2:", "TEL2"},         {"Telefone Fax:", "TEL3"},
    {"Cidade:", "CIDADEAG"},         {"UF:", "UF"},
    {"Endereço:", "ENDERECO"},       {"CEP:", "CEP"},
};

// The vehicle fields hold the animal's data in the pet-shop layout.
const std::initializer_list<PessoaColuna> kPessoaAnimais = {
    {"Nome:", "MODELO"},
    {"Espécie:", "NMOTOR"},
    {"Idade:", "ANOMODELO"},
    {"Cor:", "COR"},
    {"Raça:", "NCHASSI"},
    {"Sexo:", "PLACA"},
    {"Dados Adicionais:", "OBS_VEICULO"},
};

// Three captions read "KM Atual:" and are told apart by the date box before each, so a date and
// its KM must stay next to each other. Object names come from the field and not from the caption,
// so those boxes still have distinct names. The 19 entries are laid out in columns of 7, 7 and 5.
const std::initializer_list<PessoaColuna> kPessoaVeiculos = {
    {"Modelo:", "MODELO"},
    {"Placa:", "PLACA"},
    {"N° Motor:", "NMOTOR"},
    {"Ano / Modelo:", "ANOMODELO"},
    {"Cor:", "COR"},
    {"N° Chassi:", "NCHASSI"},
    {"Combustível:", "COMBUSTIVEL"},
    {"Renavam:", "RENAVAM"},
    {"Dados Adicionais:", "OBS_VEICULO"},
    {"Data Revisão:", "REVISAO_DATA"},
    {"KM Atual:", "REVISAO_KM"},
    {"Data Troca Óleo:", "OLEO_DATA"},
    {"KM Atual:", "OLEO_KM"},
    {"Data Troca Filtro:", "FILTRO_DATA"},
    {"KM Atual:", "FILTRO_KM"},
    {"Correia Data Atual:", "CORREIA_DATA_ATUAL"},
    {"Correia KM Atual:", "CORREIA_KM_ATUAL"},
    {"Correia Data Próxima:", "CORREIA_DATA_PROXIMA"},
    {"Correia KM Próxima:", "CORREIA_KM_PROXIMA"},
};

// Flattens the pairs into the alternating caption and field list that PaginaLista reads; the 7
// references become 14 strings. Both halves are added together, so the alternation cannot slip.
QStringList pessoaRotulosCampos(std::initializer_list<PessoaColuna> lista) {
    QStringList r;
    for (const PessoaColuna& c : lista)
        r << QString::fromUtf8(c.rotulo) << QString::fromUtf8(c.campo);
    return r;
}

} // namespace

// Adds the record's list tabs to pcCadastro, which must already exist. The page pointers are kept
// in members because subPaginaMudou recognises a page by its pointer and not by its position, so
// tabs can be reordered without touching the loading.
void TFrmPessoa::montarListas() {
    const bool pet = m_dados->PetShop;
    tbsReferencias = PaginaLista(m_dados->DSReferencias, pessoaRotulosCampos(kPessoaReferencias),
                                 DBGridReferencias, QStringLiteral("Referencias"));
    pcCadastro->addTab(tbsReferencias, QStringLiteral("Referências Comerciais"));
    tbsContas = PaginaLista(m_dados->DSContas, pessoaRotulosCampos(kPessoaContas), DBGridContas,
                            QStringLiteral("Contas"));
    {
        // The lookup shows NOMEBANCO from the bank list and works on its key CODBACEN, bound to
        // the account's NUMBANCO. A bank can thus be chosen by name or typed as a number in the
        // page's first box.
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
        // PaginaLista lays out the boxes at 0, the navigator at 1 and the grid at 2, so inserting
        // at 1 puts the bank between boxes and navigator. The cast relies on PaginaLista giving
        // its page a QVBoxLayout.
        static_cast<QVBoxLayout*>(tbsContas->layout())->insertLayout(1, linha);
    }
    pcCadastro->addTab(tbsContas, QStringLiteral("Dados Bancários"));

    // Vehicles (animals in the pet-shop layout) with their pictures and brands.
    tbsVeiculos = new QWidget;
    tbsVeiculos->setObjectName(QStringLiteral("tbsVeiculos"));
    auto* vv = new QVBoxLayout(tbsVeiculos);
    pcVeiculos = new QTabWidget;
    pcVeiculos->setObjectName(QStringLiteral("pcVeiculos"));
    // pcVeiculos must exist before montarImagens and montarMarcas run, since both add their tab to
    // it. The order of these calls is the order of the tabs.
    pcVeiculos->addTab(paginaVeiculo(pet), pet ? QStringLiteral("Animal") : QStringLiteral("Veículo"));
    montarImagens();
    montarMarcas();
    // The current vehicle (animal) named above its pages.
    auto* atual = new QLabel;
    atual->setObjectName(QStringLiteral("lblVeiculoAtual"));
    vv->addWidget(atual);
    vv->addWidget(pcVeiculos);
    // Which field changed is ignored; the label is rebuilt from the current row each time. A
    // vehicle shows model and plate, such as "GOL - ABC1234", an animal its name alone, which is
    // held in MODELO. A closed or empty list blanks the label instead of reading a row that is not
    // there.
    m_dados->DSVeiculos->OnDataChange = [this, atual, pet](TDataSource&, TField*) {
        const TDBQuery& v = m_dados->Veiculos();
        atual->setText(!v.Active() || v.IsEmpty() ? QString()
                       : pet                      ? v.FieldByName(QStringLiteral("MODELO")).AsString()
                             : v.FieldByName(QStringLiteral("MODELO")).AsString() + QStringLiteral(" - ") +
                                   v.FieldByName(QStringLiteral("PLACA")).AsString());
    };
    // Connected after the tabs are added: a tab widget also emits currentChanged when its first
    // tab goes in, which would start a load while the screen is still being built.
    connect(pcVeiculos, &QTabWidget::currentChanged, this, [this](int i) {
        try {
            if (pcVeiculos->widget(i) == tbsImagens) {
                m_dados->CarregarImagens();
                mostrarImagem();
            } else {
                // Runs for the vehicle page as well as for the brands page. The vehicle's brand
                // lookup lists the same DSMarcas that the brand search narrows, so coming back
                // reloads it without a search text.
                m_dados->CarregarMarcas();
            }
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    });
    pcCadastro->addTab(tbsVeiculos, pet ? QStringLiteral("Animais") : QStringLiteral("Veículos"));

    montarAcessoWeb();
    // Without this page tbsVendedores, its grid and its buttons are not created here, so code
    // shared by both layouts has to allow for them being null.
    if (!pet)
        montarVendedores();
}

// The vehicle (animal) list; the vehicles' brand, state and search.
QWidget* TFrmPessoa::paginaVeiculo(bool pet) {
    QWidget* veiculo =
        PaginaLista(m_dados->DSVeiculos, pessoaRotulosCampos(pet ? kPessoaAnimais : kPessoaVeiculos),
                    DBGridVeiculos, QStringLiteral("Veiculos"));
    // An animal has neither the brand and inactive controls nor the search box, so
    // edtPesquisaVeiculo is not created here in the pet-shop layout.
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
        // Position 1 is just below the field boxes; the search group then goes in at 2. From top
        // to bottom the page reads boxes, brand and state, search, navigator, grid. Swapping the
        // two insertions would change that order.
        static_cast<QVBoxLayout*>(veiculo->layout())->insertLayout(1, linha);
        auto* busca = new QGroupBox(QStringLiteral("Pesquisar - Placa / Modelo / Renavam"));
        auto* hb = new QHBoxLayout(busca);
        edtPesquisaVeiculo = new QLineEdit;
        edtPesquisaVeiculo->setObjectName(QStringLiteral("edtPesquisaVeiculo"));
        hb->addWidget(edtPesquisaVeiculo);
        static_cast<QVBoxLayout*>(veiculo->layout())->insertWidget(2, busca);
        // The list is reloaded at each change of the text, within the current person's vehicles.
        // The search gets an upper-case copy, in line with the page's boxes, which store typed
        // letters in upper case; the search box keeps what was typed. The exception is caught here
        // because Qt does not support exceptions leaving a slot.
        connect(edtPesquisaVeiculo, &QLineEdit::textChanged, this, [this](const QString& t) {
            try {
                m_dados->CarregarVeiculos(m_dados->CodigoPessoa(), t.toUpper());
            } catch (const std::exception& e) {
                mostrarErro(e);
            }
        });
    }
    return veiculo;
}

// The pictures of the current vehicle (animal): load, delete, print, enlarge and shrink.
void TFrmPessoa::montarImagens() {
    tbsImagens = new QWidget;
    tbsImagens->setObjectName(QStringLiteral("tbsImagens"));
    auto* vi = new QVBoxLayout(tbsImagens);
    imgVeiculo = new QLabel;
    imgVeiculo->setObjectName(QStringLiteral("imgVeiculo"));
    imgVeiculo->setMinimumSize(200, 150);
    // Built without the editing buttons: pictures are added and deleted by the buttons below,
    // which also refresh the image shown.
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
        // Prints the pixmap on the label and not the original, so a picture enlarged or shrunk on
        // screen is printed at that size.
        pintor.drawPixmap(0, 0, imgVeiculo->pixmap());
    });
    // Enlarge and shrink by 100 pixels in width and height.
    for (const auto& [texto, passo] : {std::pair{"+", 100}, std::pair{"−", -100}}) {
        auto* b = new QPushButton(QString::fromUtf8(texto));
        b->setObjectName(passo > 0 ? QStringLiteral("btnAmpliarImagem") : QStringLiteral("btnReduzirImagem"));
        hi->addWidget(b);
        // A structured binding cannot be captured by name before C++20, hence the copy passo =
        // passo. Each button keeps its own step.
        connect(b, &QPushButton::clicked, this, [this, passo = passo] {
            const QPixmap atual = imgVeiculo->pixmap();
            if (atual.isNull() || m_imagemOriginal.isNull())
                return;
            // The new size starts from the size shown: 800x600 becomes 900x700. The floor of 1
            // keeps a size valid when shrinking goes too far: 120x90 becomes 20x1, not 20x-10. The
            // same step on both sides changes the proportions, which IgnoreAspectRatio lets
            // through.
            const QSize alvo(qMax(1, atual.width() + passo), qMax(1, atual.height() + passo));
            // Scaling starts from the original and not from the pixmap shown, so shrinking and
            // enlarging again brings the detail back instead of adding up the loss of each step.
            imgVeiculo->setPixmap(QPixmap::fromImage(
                m_imagemOriginal.scaled(alvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        });
    }
    hi->addStretch();
    vi->addLayout(hi);
    connect(btnLocalizarImagem, &QPushButton::clicked, this, [this] {
        // A picture needs a person to belong to, and a code of zero or less means that none is
        // selected. This is checked before the file dialog opens, so the user does not choose a
        // file in vain.
        if (m_dados->CodigoPessoa() <= 0) {
            ShowMessage(QStringLiteral("Selecione uma pessoa!"));
            return;
        }
        QString pasta = m_dados->PastaImagens();
        // With no picture folder set, the dialog starts in the program's own folder.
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
    // The notice comes without a field when the row or the whole set changes, and that is when
    // another picture has to be read. A change to a single field is skipped, which avoids decoding
    // the file again.
    m_dados->DSImagens->OnDataChange = [this](TDataSource&, TField* campo) {
        if (!campo)
            mostrarImagem();
    };
    pcVeiculos->addTab(tbsImagens, QStringLiteral("Imagens"));
}

// The brands page has no separate boxes: the grid is not made read-only here, so a description is
// typed straight into its cell, in upper case through the delegate. The navigator inserts, posts
// and deletes.
void TFrmPessoa::montarMarcas() {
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
}

void TFrmPessoa::montarAcessoWeb() {
    tbsWeb = new QWidget;
    auto* fw = new QFormLayout(tbsWeb);
    // The one box here that asks for no upper case, so an address keeps the case in which it was
    // typed.
    edtEmailWeb =
        CaixaPessoa(fw, QStringLiteral("E-mail:"), m_dados->DSPessoa, QStringLiteral("EMAIL_CLIENTE"), false);
    edtSenha = new QLineEdit;
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    fw->addRow(QStringLiteral("Senha:"), edtSenha);
    // Connected to leaving the box or pressing Enter and not to each key, so EmailWebDeixado sees
    // a finished address.
    connect(edtEmailWeb, &QLineEdit::editingFinished, this, [this] { m_dados->EmailWebDeixado(); });
    // The typed password becomes its digest when the box is left; the box never shows the digest, so
    // passing through it never digests a digest.
    connect(edtSenha, &QLineEdit::editingFinished, this, [this] {
        m_dados->DefinirSenha(edtSenha->text().toLower());
        edtSenha->clear();
    });
    pcCadastro->addTab(tbsWeb, QStringLiteral("Acesso Web"));
}

void TFrmPessoa::montarVendedores() {
    tbsVendedores = new QWidget;
    auto* vs = new QVBoxLayout(tbsVendedores);
    DBGridVendedores = new TDBGrid;
    DBGridVendedores->setObjectName(QStringLiteral("DBGridVendedores"));
    DBGridVendedores->SetReadOnly(true);
    DBGridVendedores->SetDataSource(m_dados->DSVendedores);
    DBGridVendedores->Model()->SetColumns({{QStringLiteral("NOME"), QStringLiteral("Nome do Colaborador")},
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
        // The picker is a hook set by the program and may be empty, and calling an empty
        // std::function throws; hence the test, along with the need for a selected person.
        if (!OnEscolherVendedor || m_dados->CodigoPessoa() <= 0)
            return;
        int cod = 0;
        QString nome;
        // Both answers count: false means the picker was closed without a choice, and a code of 0
        // means that no seller was chosen. Either way nothing is added.
        if (!OnEscolherVendedor(cod, nome) || cod <= 0)
            return;
        try {
            m_dados->AdicionarVendedor(cod, nome);
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    });
    // The hook is read here once, while the page is being built. Setting OnEscolherVendedor later
    // does not enable the button by itself.
    btnAdicionarVendedor->setEnabled(static_cast<bool>(OnEscolherVendedor));
    connect(btnExcluirVendedor, &QPushButton::clicked, this, [this] {
        const TDBQuery& v = m_dados->Vendedores();
        if (!v.Active() || v.IsEmpty())
            return;
        // The box offers yes, no and cancel, and closing it counts as cancel. Comparing with IDYES
        // makes all but an explicit yes keep the seller.
        if (ApplicationMessageBox(QStringLiteral("Confirma exclusão do vendedor?"), QStringLiteral("Atenção"),
                                  MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
            return;
        try {
            m_dados->ExcluirVendedor();
        } catch (const std::exception& e) {
            mostrarErro(e);
        }
    });
    pcCadastro->addTab(tbsVendedores, QStringLiteral("Vendedores"));
}

// Shows the current picture row at its natural size, so a zoom made with the buttons ends whenever
// this runs. It is called when the pictures page opens, when the row changes and after a picture
// is added or deleted.
void TFrmPessoa::mostrarImagem() {
    const TDBQuery& img = m_dados->Imagens();
    if (!img.Active() || img.IsEmpty()) {
        imgVeiculo->clear();
        return;
    }
    // DESCRICAO holds the path of the image file, so the picture is read from disk each time. A
    // file moved or deleted since gives a null image, and the reader's message says why.
    QImageReader leitor(img.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        imgVeiculo->clear();
        ShowMessage(QStringLiteral("Erro Imagem: ") + leitor.errorString());
        return;
    }
    // The unscaled copy is what the enlarge and shrink buttons work from, so it is replaced
    // together with the pixmap.
    m_imagemOriginal = imagem;
    imgVeiculo->setPixmap(QPixmap::fromImage(imagem));
}

// Loads what the opened page of the record shows. Pages not named here need no loading at this
// point.
void TFrmPessoa::subPaginaMudou(int indice) {
    QWidget* w = pcCadastro->widget(indice);
    // These lists hang on the person's code, which a person still being inserted may not have in
    // the database yet. If Salvar returns false, the method stops before loading a list for that
    // person.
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
            // The brands are loaded along with the vehicles because the brand lookup on the
            // vehicle page needs its list to show a name for CODMARCA.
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

// Adds the top-level pages to PageControl1, which must already exist. The e-mail grid and the
// vehicle search grid both read DSPessoaConsulta, so they show the same result set through
// different columns, and a search that refills it changes both.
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
    // The ids follow the order of the options: 0 with e-mail, 1 without, 2 all. The default of 2
    // starts both groups with no restriction, and reordering the texts would change what each id
    // means.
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
    // The -1 selects the blank entry, so no order is chosen at first. "Nome do Cliente" is index
    // 1, unlike cbxClassificacao above, which has no blank and starts at index 0.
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
    // One handler serves all five inputs, so each search takes the text, dates, classification and
    // order together. The text searches at each change, while the dates wait until editing ends,
    // so a half-typed date starts no search. activated reports the user's choice and not a change
    // made by code.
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
