// Step 8: the first CT-e and the first MDF-e of the shop, typed on their screens of the menu "Fiscal" and
// sent from their emission dialogs to the loopback authority, each carrying the NF-e of step 4 handed over
// by the sales desk. The README's screenshots of both come from this step on a virtual 1366x768 display:
//   eval "$(scripts/test-db env build/test-db)"
//   Xvfb :93 -screen 0 1366x768x24 &
//   DISPLAY=:93 QT_QPA_PLATFORM=xcb TALVEX_SCREENSHOTS=docs/primeiros-passos build/tests/tests_business \
//       --talvex-folder=e2e
#include "cenario.h"
#include "emissao_simulada.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "data/tdm.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/print/dacte_fr.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_damdfe.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "fiscaltables/cadastro_cfop.h"
#include "host/component_host.h"
#include "host/familia_cte.h"
#include "host/familia_mdfe.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/net/ssl.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/report_print.h"
#include "sales/frm_cons_venda.h"
#include "sefaz_cte.h"
#include "sefaz_mdfe.h"
#include "test_paths.h"
#include "tests/fiscal/nfe/nfe_component_fixture.h"
#include "tests/fiscaltables/screen_driver.h"
#include "transport/cadastro_transporte.h"
#include "transport/cte_dados.h"
#include "transport/mdfe_dados.h"
#include "transport/telas_cte.h"
#include "transport/telas_transporte.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace talvex::test {
namespace {

using talvex::transport::TfrmCTe;
using talvex::transport::TfrmEmissaoCTe;
using talvex::transport::TfrmEmissaoMDFe;
using talvex::transport::TfrmMDFe;

// The DACTE printing each job into a PDF file of the step's folder, as a printer driver would.
class DACTEImpressoraArquivo : public TRUVeCTeDACTEFR {
public:
    QString Pasta;
    QStringList Impressos;

protected:
    void PrepararImpressao(talvex::ui::PrintJob& AJob) override {
        AJob.OutputFile = Pasta + QStringLiteral("/dacte%1.pdf").arg(Impressos.size() + 1);
        Impressos << AJob.OutputFile;
    }
};

// The same for the manifest's DAMDFE.
class DAMDFEImpressoraArquivo : public TRUVeMDFeDAMDFEFR {
public:
    QString Pasta;
    QStringList Impressos;

protected:
    void PrepararImpressao(talvex::ui::PrintJob& AJob) override {
        AJob.OutputFile = Pasta + QStringLiteral("/damdfe%1.pdf").arg(Impressos.size() + 1);
        Impressos << AJob.OutputFile;
    }
};

// The main window with its open tab filling the laptop's 1366x768 screen, or a dialog over it at its own
// size, into TALVEX_SCREENSHOTS (taken under Xvfb, see docs/telas/README.md).
void fotografar(QWidget& tela, const QString& nome) {
    const char* pasta = std::getenv("TALVEX_SCREENSHOTS");
    if (!pasta)
        return;
    if (&tela == frmprincipal)
        tela.resize(1366, 768);
    tela.show();
    QApplication::processEvents();
    tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(nome));
}

// A page of a tabbed screen is whole in the room its tab leaves: it needs no scrolling sideways.
void semRolarDeLado(QWidget* pagina, const char* tela) {
    for (QScrollArea* area : pagina->findChildren<QScrollArea*>())
        if (area->widget())
            EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width())
                << tela << ": a página rola para o lado numa tela de 1366x768";
}

template <class T> T* abaAtual() {
    if (!frmprincipal || !frmprincipal->TDI)
        return nullptr;
    QTabWidget* abas = frmprincipal->TDI->PageControl();
    return qobject_cast<T*>(frmprincipal->TDI->Formulario(abas->currentIndex()));
}

// The screen of a menu entry of "Fiscal", opened as the user clicks it.
template <class T> T* abrirDoMenu(const char* acao) {
    QAction* a = frmprincipal ? frmprincipal->Acao(QString::fromLatin1(acao)) : nullptr;
    if (!a || !a->isEnabled()) {
        ADD_FAILURE() << acao << " não está no menu ou está desligado";
        return nullptr;
    }
    a->trigger();
    QApplication::processEvents();
    T* t = abaAtual<T>();
    if (!t)
        ADD_FAILURE() << acao << " não abriu a sua tela";
    return t;
}

// "Adicionar NFe de Saídas" on a transport screen: the sales desk comes up in its tab, the NF-e sale is
// selected in its list and "&Adicionar MDFe/CTe" hands it back to the screen.
bool entregarVenda(QPushButton* adicionar, int codVenda) {
    adicionar->click();
    QApplication::processEvents();
    auto* mesa = abaAtual<Tfrmconsvenda>();
    if (!mesa) {
        ADD_FAILURE() << "a mesa de saídas não abriu";
        return false;
    }
    EXPECT_TRUE(mesa->btnAdicionarMDFeCTe->isEnabled());
    mesa->Pesquisar();
    TDBGrid* grade = mesa->grdSaidas;
    TDataSet* lista = grade->Model()->DataSet();
    int linha = -1;
    for (int i = 0; lista && i < lista->RecordCount(); ++i)
        if (lista->ValueAt(i, QStringLiteral("CODVENDA")).toInt() == codVenda)
            linha = i;
    if (linha < 0) {
        ADD_FAILURE() << "a venda " << codVenda << " não está na mesa de saídas";
        return false;
    }
    grade->Model()->SelectRow(linha, true);
    mesa->btnAdicionarMDFeCTe->click();
    QApplication::processEvents();
    EXPECT_FALSE(mesa->btnAdicionarMDFeCTe->isEnabled());
    return true;
}

// Typed into a bound box key by key and left, as the user does: the box writes its field on leaving.
void digitarCampo(QWidget* caixa, const QString& texto) {
    digitar(caixa, texto);
    QFocusEvent sair(QEvent::FocusOut);
    QApplication::sendEvent(caixa, &sair);
}

// An item picked from a list box by its text, as a click on it does.
void escolher(QComboBox* lista, const QString& texto) {
    const int i = lista->findText(texto);
    if (i < 0) {
        ADD_FAILURE() << lista->objectName().toStdString() << " não oferece " << texto.toStdString();
        return;
    }
    lista->setCurrentIndex(i);
    Q_EMIT lista->activated(i);
}

void campo(TDataSet& ds, const char* nome, const QVariant& v) {
    ds.FieldByName(QString::fromLatin1(nome)).SetValue(v);
}
QVariant valor(const TDataSet& ds, const char* nome) {
    return ds.FieldByName(QString::fromLatin1(nome)).Value();
}

void passo8(Cenario& c) {
    ASSERT_TRUE(c.dm && frmprincipal) << "sem o login do usuário";
    // The laptop's screen.
    frmprincipal->resize(1366, 768);
    ASSERT_FALSE(c.chaveNfe.isEmpty()) << "a NF-e do passo 4 não foi autorizada";
    ScopedScriptedDialogs dialogos;
    const auto mensagens = [&] { return dialogos->Messages().join(u'|').toStdString(); };
    QString cnpj;
    for (QChar ch : c.cnpjEmpresa)
        if (ch.isDigit())
            cnpj += ch;
    const QString chaveNfe = c.chaveNfe.right(44);
    TCustomIniFile& ini = *c.dm->Ini;

    // What scripts/run gives the demo company once (the RNTRC and the homologation of both documents);
    // the schemas' folders are the ones the tests read (beside the program they are its Schemas/).
    for (const auto& [secao, chave, v] : {std::tuple{"GeralCTE", "RNTRC_", "12345678"},
                                          {"GeralMDFE", "RNTRC_", "12345678"},
                                          {"WebServiceCTE", "Ambiente_", "1"},
                                          {"WebServiceMDFE", "Ambiente_", "1"}})
        ini.WriteString(QString::fromLatin1(secao), QString::fromLatin1(chave) + cnpj,
                        QString::fromLatin1(v));
    ini.WriteString(QStringLiteral("ArquivosCTE"), QStringLiteral("PathSchemas_") + cnpj,
                    schemaPath(QStringLiteral("cte/PL_CTe_400")));
    ini.WriteString(QStringLiteral("ArquivosMDFE"), QStringLiteral("PathSchemas_") + cnpj,
                    schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03")));
    ini.UpdateFile();

    // The homologation service of the CT-e and the MDF-e on the step 4 simulation: only the service tables'
    // addresses and the authority's CA point the components at it.
    ASSERT_TRUE(c.emissao) << "sem a homologação do passo 4";
    SefazSimulador& sim = c.emissao->Simulador();
    SefazCTe sefazCte(sim, schemaPath(QString()));
    SefazMDFe sefazMdfe(sim, schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03")),
                        schemaPath(QStringLiteral("mdfe/PL_MDFeDistDFe_100")));
    QTemporaryDir pasta;
    const auto tabela = [](const char* recurso) {
        QFile embutida(QStringLiteral(":/servicos/") + QString::fromLatin1(recurso));
        if (!embutida.open(QIODevice::ReadOnly))
            throw std::runtime_error("the shipped service table is missing");
        return QString::fromUtf8(embutida.readAll());
    };
    const auto gravar = [&pasta](const char* nome, const QString& texto) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
            throw std::runtime_error("could not write a service table");
        return f.fileName();
    };
    const QString tabelaCte = gravar("cte.ini", sefazCte.iniServicos(tabela("RUVeCTeServicos.ini")));
    const QString tabelaMdfe = gravar("mdfe.ini", sefazMdfe.iniServicos(tabela("RUVeMDFeServicos.ini")));
    host::FamiliaCTe& familiaCte =
        host::ConfigurarDaExecucao<host::FamiliaCTe>(host::ContextoDe(*c.dm->Ini, *c.dm->ZQEmpresa));
    TRUVeCTe& cte = *familiaCte.RUVeCTe;
    cte.Configuracoes().Arquivos().SetIniServicos(tabelaCte);
    cte.SSL().ArquivoCA = nfePkiDeTeste().caFile;
    cte.CarregarIniParams(false);
    DACTEImpressoraArquivo dacte;
    dacte.Pasta = pasta.path();
    dacte.MostraPreview = false;
    dacte.MostraStatus = false;
    cte.SetDACTE(&dacte);
    struct DevolverDACTE {
        host::FamiliaCTe& f;
        ~DevolverDACTE() { f.RUVeCTe->SetDACTE(f.RUVeCTeDACTEFR.get()); }
    } devolver{familiaCte};
    TRUVeMDFe& mdfe =
        *host::ConfigurarDaExecucao<host::FamiliaMDFe>(host::ContextoDe(*c.dm->Ini, *c.dm->ZQEmpresa))
             .RUVeMDFe;
    mdfe.Configuracoes().Arquivos().SetIniServicos(tabelaMdfe);
    mdfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
    mdfe.CarregarIniParams(false);
    // The manifest's DAMDFE prints after its authorisation, as the program does: here into a file.
    ASSERT_NE(mdfe.DAMDFE(), nullptr);
    DAMDFEImpressoraArquivo damdfe;
    damdfe.Pasta = pasta.path();
    damdfe.MostraPreview = false;
    damdfe.MostraStatus = false;
    TRUVeMDFeDAMDFeClass* damdfeDaFamilia = mdfe.DAMDFE();
    mdfe.SetDAMDFE(&damdfe);
    struct DevolverDAMDFE {
        TRUVeMDFe& m;
        TRUVeMDFeDAMDFeClass* d;
        ~DevolverDAMDFE() { m.SetDAMDFE(d); }
    } devolverDamdfe{mdfe, damdfeDaFamilia};

    const int codCidade = c.ler(QStringLiteral(R"(select "CODCIDADE" from "CADCLI" where "CODCLI" = :c)"),
                                {{QStringLiteral("c"), c.codCliente}})
                              .toInt();
    ASSERT_GT(codCidade, 0) << "o cliente do passo 2 não tem cidade";
    // The names the lists show: the city with its state, the customer by its company name.
    const QString nomeCidade = c.texto(
        QStringLiteral(R"(select "DESCRICAO" || ' - ' || "UF" from "CADCIDADE" where "CODCIDADE" = :c)"),
        {{QStringLiteral("c"), codCidade}});
    const QString razaoCliente =
        c.texto(QStringLiteral(R"(select "RAZAOSOC" from "CADCLI" where "CODCLI" = :c)"),
                {{QStringLiteral("c"), c.codCliente}});

    // The carriage's operation on "Fiscal › C&FOP", as step 3 registered the sale's: the CT-e takes its
    // description as the nature of the operation.
    {
        fiscal::CadastroCFOP cfop(*c.dm->ZConnectionDB);
        cfop.Abrir();
        cfop.Incluir();
        cfop.Tabela->FieldByName(QStringLiteral("NUMCFOP")).SetAsString(QStringLiteral("5.353"));
        cfop.Tabela->FieldByName(QStringLiteral("DESCRICAO"))
            .SetAsString(QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
        cfop.Salvar();
        cfop.Fechar();
    }

    // ---- CT-e: Fiscal › CTE, "Incluir", the header, the sale's NF-e, "Salvar", then the dialog.
    TfrmEmissaoCTe* telaCte = abrirDoMenu<TfrmEmissaoCTe>("ActionCTE");
    ASSERT_NE(telaCte, nullptr);
    telaCte->btnIncluir->click();
    ASSERT_TRUE(telaCte->Editando()) << mensagens();
    TDataSet& h = telaCte->Dados().Cabecalho();
    escolher(telaCte->cbxCFOP, QStringLiteral("PRESTACAO DE SERVICO DE TRANSPORTE"));
    for (QComboBox* cidade : {telaCte->cbxCidadeEnv, telaCte->cbxCidadeIni, telaCte->cbxCidadeFim})
        escolher(cidade, nomeCidade);
    for (QComboBox* parte : {telaCte->cbxRemetente, telaCte->cbxDest, telaCte->cbxTomador})
        escolher(parte, razaoCliente);
    digitarCampo(telaCte->edtProduto, QStringLiteral("MERCADORIAS DA VENDA"));
    digitarCampo(telaCte->edtFatorPeso, QStringLiteral("2"));
    digitarCampo(telaCte->edtFatorAdeme, QStringLiteral("0,01"));
    telaCte->pcDetalhes->setCurrentIndex(3);
    escolher(telaCte->cbxCST, QStringLiteral("01 - SIMPLES NACIONAL"));
    telaCte->pcDetalhes->setCurrentIndex(0);
    EXPECT_EQ(valor(h, "NUMCFOP").toString(), QStringLiteral("5.353"));
    EXPECT_EQ(valor(h, "C_MUN_FIM").toInt(), codCidade);
    EXPECT_EQ(valor(h, "CODCLI_TOMADOR").toInt(), c.codCliente);
    EXPECT_DOUBLE_EQ(valor(h, "FATOR_ADEME").toDouble(), 0.01);
    QApplication::processEvents();
    semRolarDeLado(telaCte->pcPrincipal->currentWidget(), "CTe");
    ASSERT_TRUE(entregarVenda(telaCte->btnAdicionarSaidas, c.vendaNfe.codVenda)) << mensagens();
    EXPECT_EQ(abaAtual<TfrmEmissaoCTe>(), telaCte) << "a tela do CTe não voltou à frente";
    ASSERT_EQ(telaCte->Dados().Documentos().RecordCount(), 1) << mensagens();
    EXPECT_EQ(valor(telaCte->Dados().Documentos(), "CHAVE_NFE").toString(), chaveNfe);
    // The cargo follows the NF-e (its value; the sale carries no weight), and so do the quantities and the
    // factor components: the freight by weight and the Ademe on the goods' value.
    const double carga = c.vendaNfe.total.toDouble();
    EXPECT_DOUBLE_EQ(valor(h, "V_CARGA").toDouble(), carga);
    ASSERT_TRUE(telaCte->Salvar()) << mensagens();
    const int codCte = telaCte->Dados().CodCTe();
    ASSERT_GT(codCte, 0);
    EXPECT_TRUE(telaCte->btnCTe->isEnabled());
    {
        TfrmCTe d(*telaCte);
        d.btnCriarEnviar->click();
        ASSERT_TRUE(d.MemoDados->toPlainText().contains(QStringLiteral("cStat: 100")))
            << d.MemoDados->toPlainText().toStdString() << mensagens();
        fotografar(d, QStringLiteral("cte_autorizado.png"));
    }
    c.chaveCte = telaCte->edtChave->text();
    EXPECT_TRUE(telaCte->edtStatusRet->text().startsWith(QStringLiteral("100 - "))) << mensagens();
    fotografar(*frmprincipal, QStringLiteral("cte_cadastro.png"));
    ASSERT_EQ(c.chaveCte.size(), 44);
    EXPECT_EQ(c.chaveCte.mid(20, 2), QStringLiteral("57"));
    EXPECT_EQ(c.chaveCte.mid(6, 14), cnpj);
    EXPECT_EQ(dacte.Impressos.size(), 1) << "o DACTE não foi impresso";
    // The row as another workstation reads it: authorised, its key and protocol, and the NF-e it carries.
    const QVariantMap porCte{{QStringLiteral("c"), codCte}};
    EXPECT_EQ(c.texto(QStringLiteral(R"(select "CHAVE_CTE" from "CTE" where "CODCTE" = :c)"), porCte),
              c.chaveCte);
    EXPECT_EQ(c.texto(QStringLiteral(R"(select "N_PROT_CTE" from "CTE" where "CODCTE" = :c)"), porCte),
              sefazCte.protocolo(c.chaveCte));
    EXPECT_EQ(
        c.texto(QStringLiteral(R"(select string_agg("CHAVE_NFE", ',') from "CTE_NFE" where "CODCTE" = :c)"),
                porCte),
        chaveNfe);
    const Currency ademe(carga * 0.01);
    EXPECT_EQ(
        c.texto(QStringLiteral(
                    R"(select string_agg("DESCRICAO" || '=' || "VALOR"::text, ',' order by "DESCRICAO") )"
                    R"(from "CTE_COMPONENTES" where "CODCTE" = :c)"),
                porCte),
        QStringLiteral("Ademe=%1,Frete Peso=0.00").arg(QString::number(ademe.toDouble(), 'f', 2)));
    EXPECT_EQ(
        c.texto(
            QStringLiteral(
                R"(select string_agg("MEDIDA" || '=' || "QUANTIDADE"::float8::text, ',' order by "MEDIDA") )"
                R"(from "CTE_INFQ" where "CODCTE" = :c)"),
            porCte),
        QStringLiteral("PESO=0,VOLUMES=0"));
    ASSERT_EQ(sefazCte.documentosRecebidos().size(), 1);
    EXPECT_TRUE(sefazCte.documentosRecebidos()[0].contains(QStringLiteral("<chave>") + chaveNfe))
        << "o CTe enviado não leva a NF-e da venda";

    // ---- MDF-e: Fiscal › MDFe; the vehicle and the driver on the registers its buttons "&Veículos" and
    // "C&ondutores" open, then "Incluir", the trip, the sale's NF-e, "Salvar" and the dialog.
    TfrmEmissaoMDFe* telaMdfe = abrirDoMenu<TfrmEmissaoMDFe>("ActionMDFe");
    ASSERT_NE(telaMdfe, nullptr);
    // The register the button shows modally, typed and saved, then closed.
    const auto noCadastro = [&](QPushButton* botao, const std::function<void(QWidget*)>& preencher) {
        bool aberto = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            aberto = w != nullptr;
            if (w) {
                preencher(w);
                w->close();
            }
        });
        botao->click();
        EXPECT_TRUE(aberto) << botao->text().toStdString() << " não abriu o seu cadastro";
    };
    noCadastro(telaMdfe->btnVeiculos, [&](QWidget* w) {
        auto* veiculos = qobject_cast<talvex::transport::Tfrmcadveiculo*>(w);
        ASSERT_NE(veiculos, nullptr) << "o botão Veículos abriu outra janela";
        veiculos->btnIncluir->click();
        TDBQuery& v = veiculos->Dados().Registro();
        campo(v, "PLACA", QStringLiteral("ABC1D23"));
        campo(v, "UF", QStringLiteral("SP"));
        campo(v, "TARA", 3000);
        campo(v, "CAP_KG", 5000);
        campo(v, "CAP_M3", 20);
        campo(v, "TP_ROD", QStringLiteral("Truck"));
        campo(v, "TP_CAR", QStringLiteral("Fechada"));
        campo(v, "TIPO_VEICULO", QStringLiteral("Tração"));
        campo(v, "TIPO_PROPRIEDADE", QStringLiteral("Próprio"));
        EXPECT_TRUE(veiculos->Salvar()) << mensagens();
    });
    noCadastro(telaMdfe->btnCondutores, [&](QWidget* w) {
        auto* condutores = qobject_cast<talvex::transport::Tfrmcadcondutor*>(w);
        ASSERT_NE(condutores, nullptr) << "o botão Condutores abriu outra janela";
        condutores->btnIncluir->click();
        campo(condutores->Dados().Registro(), "NOME", QStringLiteral("JOSE DA SILVA"));
        campo(condutores->Dados().Registro(), "CPF", QStringLiteral("529.982.247-25"));
        EXPECT_TRUE(condutores->Salvar()) << mensagens();
    });
    const int codVeiculo =
        c.ler(QStringLiteral(R"(select "CODVEICULO" from "VEICULOS" where "PLACA" = 'ABC1D23')")).toInt();
    const int codCondutor =
        c.ler(QStringLiteral(R"(select "CODCONDUTOR" from "CONDUTORES" where "NOME" = 'JOSE DA SILVA')"))
            .toInt();
    ASSERT_GT(codVeiculo, 0);
    ASSERT_GT(codCondutor, 0);
    // The screen's lists took the new vehicle and driver when the registers closed.
    EXPECT_GE(telaMdfe->cbxVeiculo->findText(QStringLiteral("ABC1D23")), 0);

    telaMdfe->btnIncluir->click();
    TDataSet& m = telaMdfe->Dados().Cabecalho();
    escolher(telaMdfe->cbxVeiculo, QStringLiteral("ABC1D23"));
    escolher(telaMdfe->cbxCondutor, QStringLiteral("JOSE DA SILVA"));
    escolher(telaMdfe->cbxCidadeCarrega, nomeCidade);
    escolher(telaMdfe->cbxCidadeDescarrega, nomeCidade);
    digitarCampo(telaMdfe->edtProduto, QStringLiteral("MERCADORIAS DA VENDA"));
    EXPECT_EQ(valor(m, "CODVEICULO_PRINCIPAL").toInt(), codVeiculo);
    EXPECT_EQ(valor(m, "CODCONDUTOR").toInt(), codCondutor);
    EXPECT_EQ(valor(m, "C_MUN_DESCARREGA").toInt(), codCidade);
    QApplication::processEvents();
    semRolarDeLado(telaMdfe->pcPrincipal->currentWidget(), "MDFe");
    ASSERT_TRUE(entregarVenda(telaMdfe->btnAdicionarSaidas, c.vendaNfe.codVenda)) << mensagens();
    EXPECT_EQ(abaAtual<TfrmEmissaoMDFe>(), telaMdfe) << "a tela do MDFe não voltou à frente";
    ASSERT_EQ(telaMdfe->Dados().Documentos().RecordCount(), 1) << mensagens();
    EXPECT_DOUBLE_EQ(valor(m, "V_CARGA").toDouble(), carga);
    ASSERT_TRUE(telaMdfe->Salvar()) << mensagens();
    const int codMdfe = telaMdfe->Dados().CodMDFe();
    ASSERT_GT(codMdfe, 0);
    {
        TfrmMDFe d(*telaMdfe);
        d.btnCriarEnviar->click();
        ASSERT_TRUE(d.MemoDados->toPlainText().contains(QStringLiteral("cStat: 100")))
            << d.MemoDados->toPlainText().toStdString() << mensagens();
        fotografar(d, QStringLiteral("mdfe_autorizado.png"));
    }
    c.chaveMdfe = valor(m, "CHAVE_MDFE").toString();
    fotografar(*frmprincipal, QStringLiteral("mdfe_cadastro.png"));
    ASSERT_EQ(c.chaveMdfe.size(), 44);
    EXPECT_EQ(c.chaveMdfe.mid(20, 2), QStringLiteral("58"));
    EXPECT_EQ(sefazMdfe.autorizadas(), QStringList{c.chaveMdfe});
    EXPECT_EQ(damdfe.Impressos.size(), 1) << "o DAMDFE não foi impresso";
    const QVariantMap porMdfe{{QStringLiteral("m"), codMdfe}};
    EXPECT_TRUE(
        c.texto(QStringLiteral(R"(select "STATUS_MDFE_RET" from "MDFE" where "CODMDFE" = :m)"), porMdfe)
            .startsWith(QStringLiteral("100 - ")));
    EXPECT_EQ(c.texto(QStringLiteral(R"(select "N_PROT_MDFE" from "MDFE" where "CODMDFE" = :m)"), porMdfe),
              sefazMdfe.protocolo(c.chaveMdfe));
    EXPECT_EQ(
        c.texto(QStringLiteral(R"(select string_agg("CHAVE_NFE", ',') from "MDFE_NFE" where "CODMDFE" = :m)"),
                porMdfe),
        chaveNfe);
}

} // namespace

void Passo8(Cenario& c) {
    passo8(c);
}

} // namespace talvex::test
