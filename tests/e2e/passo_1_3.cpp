/*
 * Takes the scenario from empty databases to three committed sales. Step 1 installs the company,
 * writes the workstation's ini, has an administrator create a user and logs that user in; step 2
 * registers the customer, CFOP, products and payment form on that login; step 3 sells them.
 * Writing goes through the program's forms and data classes, while c.ler and c.texto read back
 * over a separate connection and so see committed data only. Keys, prices and stock pass from step
 * to step in Cenario, which fixes their order.
 */
#include "cenario.h"

#include "app/cad_user.h"
#include "app/login.h"
#include "app/principal.h"
#include "app/startup.h"
#include "app/telas_programa.h"
#include "data/tdm.h"
#include "finance/cadastro_financeiro.h"
#include "fiscaltables/cadastro_cfop.h"
#include "host/component_host.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/pessoa_dados.h"
#include "registers/produto_dados.h"
#include "registers/registers_exceptions.h"
#include "registers/vendedor_dados.h"
#include "sales/venda_dados.h"
#include "sales/venda_parcelas.h"
#include "test_paths.h"
#include "tests/app/users_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace talvex::test {

namespace {

// City code given to both the company row and the customer, and expected again when the saved
// customer is read.
constexpr int kSaoPaulo = 3550308;
const QString kSenhaUsuario = QStringLiteral("Vendas#2026-loja");

// The process id keeps the company lists of parallel runs apart. Passo1 names the database with
// this suffix and configurarEstacao writes it to the ini, so both must get the same text: process
// 4711 gives EMPRESA_e2e_4711.
QString sufixoEmpresas() {
    return QStringLiteral("_e2e_%1").arg(QCoreApplication::applicationPid());
}

// What an installation brings besides the schema: the company row (a superuser includes companies), in the
// work database and in the company list the login window reads, the cities and the country of the
// installation's reference file, and the cash payment form the demo data ships. Everything else the shop
// registers on the program's screens.
void instalar(Cenario& c) {
    // The CNPJ of the company's certificate (the loopback authority's taxpayer certificate).
    c.cnpjEmpresa = QStringLiteral("06.929.383/0001-63");
    const QString empresa =
        QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "TIPO_DOC", "RG", )"
            R"("TIPO_LOGRADOURO", "LOGRADOURO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "CODCIDADE", )"
            R"("TEL", "OPERADOR", "DATA_OPERADOR") VALUES (%1, 'CAFEZAL COMERCIO DE ALIMENTOS LTDA', )"
            R"('CAFEZAL', '%2', 'CNPJ', '110.042.490.114', 'RUA', 'DOS PATRIOTAS', '897', 'IPIRANGA', )"
            R"('SAO PAULO', 'SP', '04207-040', %3, '(11) 2063-4455', 'instalacao', now()))")
            .arg(Cenario::kEmpresa)
            .arg(c.cnpjEmpresa)
            .arg(kSaoPaulo);
    // The same statement runs in both databases, so the company picked in the login window has the
    // same code and CNPJ in the work database.
    c.empresas->exec(empresa);
    c.db->exec(empresa);
    // The row above was inserted with an explicit code, which does not advance the sequence. Set
    // to 1, it hands out 2 next instead of colliding with this company.
    c.db->exec(QStringLiteral(R"(SELECT setval('cademp_sequence', %1))").arg(Cenario::kEmpresa));
    // The municipalities and the country, as every installation loads them after the schema.
    QFile referencia(dbPath(QStringLiteral("reference-data.sql")));
    ASSERT_TRUE(referencia.open(QIODevice::ReadOnly)) << referencia.fileName().toStdString();
    c.db->exec(QString::fromUtf8(referencia.readAll()));
    // Payment form 1 is the cash sale of every installation; the shop's own plans come after it.
    c.db->exec(QStringLiteral(
        R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC", "TIPO_PAGTO", "IMPORTA", )"
        R"("CONSIDERAR_A_VISTA", "AUTO_GERAR", "OPERADOR", "DATA_OPERADOR") )"
        R"(VALUES (1, 'A VISTA', 1, 'DINHEIRO', false, true, false, 'instalacao', now()))"));
    // Zero days puts the single instalment of the cash form on the day of the sale.
    c.db->exec(QStringLiteral(
        R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES (1, 1, 0))"));
    // Form 1 also came with an explicit code, so the sequence is moved past it and the next form
    // gets 2; Passo2 counts on a code above 1. The table name keeps its inner double quotes
    // because PostgreSQL parses that argument as an identifier, while the column name is taken
    // literally.
    c.db->exec(
        QStringLiteral(R"(SELECT setval(pg_get_serial_sequence('"CADFORMAPAGTO"', 'CODFORMAPAGTO'), 1))"));
}

// The workstation's ini as scripts/run writes it: the server, the work database, the company list's suffix
// and the service login, its password protected with the installation key.
void configurarEstacao(Cenario& c) {
    ASSERT_TRUE(c.pasta.isValid());
    // Set before the service login is written, since its password is protected with this key and
    // Passo1 reads it back with the same one.
    SetInstallationKeyFile(c.pasta.filePath(QStringLiteral("chave/installation.key")));
    c.iniArquivo = c.pasta.filePath(QStringLiteral("Talvex.ini"));
    TIniFile ini(c.iniArquivo);
    const ServerParams& s = c.db->server();
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("HOST"), s.host);
    ini.WriteInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), s.port);
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("CAMINHO"), c.db->name());
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("EMPRESA"), sufixoEmpresas());
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
    ASSERT_FALSE(s.serviceUser.isEmpty()) << "scripts/test-db exports the service login";
    Startup::WriteServiceLogin(ini, {s.serviceUser, s.servicePassword});
    // The values have to be in the file by now, because the check below gets only its path.
    ini.UpdateFile();
    // An empty text means the configuration was accepted; any other text is the reason and appears
    // in the failure.
    ASSERT_EQ(Startup::CheckConfiguration(c.iniArquivo), QString());
}

// Builds a session for a login that has no connection of its own yet, here the administrator's.
// Once the user is logged in, Passo2 takes the session from the live connection instead.
registers::SessaoBanco sessaoDe(const Cenario& c, const QString& usuario, const QString& senha) {
    const ServerParams& s = c.db->server();
    return {c.db->name(), s.host, usuario, senha, s.port};
}

} // namespace

void Passo1(Cenario& c) {
    c.db = std::make_unique<TestDatabase>(QStringLiteral("e2e"));
    c.empresas = TestDatabase::named(QStringLiteral("EMPRESA") + sufixoEmpresas());
    ASSERT_TRUE(c.db->isValid() && c.empresas->isValid());
    instalar(c);
    configurarEstacao(c);
    // A fatal assertion inside a helper leaves only that helper, so without this test the step
    // would go on with a half-made installation.
    if (::testing::Test::HasFatalFailure())
        return;

    // The first administrator, as the installation makes it: a login of the group "admin" that may
    // create roles, not a superuser.
    c.papeis = std::make_unique<RolesDeTeste>(*c.db);
    // nome and criar get the same base text, so the login stored here is that of the role created
    // next, whose password criar returns.
    c.administrador = RolesDeTeste::nome(QStringLiteral("e2e_adm"));
    c.senhaAdministrador =
        c.papeis->criar(QStringLiteral("e2e_adm"), QStringLiteral("INHERIT"), QStringLiteral("admin"));

    // The administrator registers the seller the new user sells as, then the user on the users screen:
    // "Incluir", name, password, group "user", the seller, "Gerar Permissões", "Salvar".
    {
        registers::VendedorDados vendedor(sessaoDe(c, c.administrador, c.senhaAdministrador));
        vendedor.Incluir();
        vendedor.Vendedor().FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("MARTA SOUZA"));
        vendedor.Salvar();
        // Read before the block ends, since the code is needed on the users screen after this
        // object is gone.
        c.codVendedor = vendedor.CodigoVendedor();
    }
    ASSERT_GT(c.codVendedor, 0);
    c.usuario = c.papeis->lembrar(QStringLiteral("e2e_vendas"));
    c.senhaUsuario = kSenhaUsuario;
    {
        // Declared before the screen, so the screen is destroyed first and never outlives the
        // connection it works on.
        auto conexao = c.papeis->conectar(c.administrador, c.senhaAdministrador);
        TfrmCadUser tela(nullptr, conexao.get());
        tela.Edicao = QStringLiteral("Talvex");
        tela.Operador = c.administrador;
        tela.Incluir();
        tela.edtNomeUsuario->setText(c.usuario);
        tela.edtSenha->setText(c.senhaUsuario);
        tela.edtRedigiteSenha->setText(c.senhaUsuario);
        tela.cbxGrupo->setCurrentText(QStringLiteral("user"));
        // findData gives -1 when the seller is not in the list. The assertion stops there, because
        // selecting index -1 would just clear the box and save a user without this seller.
        const int vend = tela.cbxColaborador->findData(c.codVendedor);
        ASSERT_GE(vend, 0) << "the seller is offered on the users screen";
        tela.cbxColaborador->setCurrentIndex(vend);
        tela.GerarPermissoes();
        tela.Salvar();
        // No dialog is expected on this path, so one that was shown fails the step even if it was
        // answered, and its text tells why.
        ASSERT_TRUE(c.dialogos->Shown().empty()) << c.dialogos->Messages().join(u'|').toStdString();
        EXPECT_FALSE(tela.Editando());
    }
    const QVariantMap nome{{QStringLiteral("n"), c.usuario}};
    // A missing row gives a null value and so 0, which the assertion below catches.
    c.codUsuario =
        c.ler(QStringLiteral(R"(select "CODUSER" from "CADUSER" where "NOME_USUARIO" = :n)"), nome).toInt();
    ASSERT_GT(c.codUsuario, 0);
    EXPECT_EQ(c.texto(QStringLiteral(
                          R"(select "GRUPO" || '|' || "CODVEND" from "CADUSER" where "NOME_USUARIO" = :n)"),
                      nome),
              QStringLiteral("user|%1").arg(c.codVendedor));
    // A login role of the group "user", no administrator and no superuser.
    EXPECT_EQ(
        c.texto(QStringLiteral("select r.rolcanlogin::text || r.rolsuper::text || r.rolcreaterole::text "
                               "|| pg_has_role(r.oid, 'user', 'MEMBER')::text "
                               "|| pg_has_role(r.oid, 'admin', 'MEMBER')::text "
                               "from pg_roles r where r.rolname = :n"),
                nome),
        QStringLiteral("truefalsefalsetruefalse"));
    // Only the presence of permission rows is checked, not how many there are, so new permissions
    // in the program do not break the step.
    EXPECT_GT(c.ler(QStringLiteral(R"(select count(*) from "CADPERMISSAO" where "CODUSER" = :u)"),
                    {{QStringLiteral("u"), c.codUsuario}})
                  .toInt(),
              0);

    // The user logs in through the login window: the company is the one of the CNPJ shown, the data
    // module's sessions are the user's own from now on.
    c.dm = std::make_unique<Tdm>(c.iniArquivo);
    // Made after the data module and released before it in Cenario's destructor.
    c.host = std::make_unique<talvex::host::ComponentHost>();
    Startup::ServiceLogin servico;
    // Reading the login back from the ini also proves that the protected password opens with this
    // run's installation key.
    ASSERT_EQ(Startup::LoadServiceLogin(*c.dm->Ini, c.iniArquivo, servico), QString());
    c.dm->LoginServico = {servico.User, servico.Password};
    // The menu's screens and their hooks, as the program installs them at start.
    talvex::app::InstalarTelasDoPrograma(*c.dm);
    // Not deleted here: Cenario's destructor deletes frmlogin and frmprincipal before the data
    // module they work on.
    auto* login = new Tfrmlogin(*c.dm);
    login->show();
    login->Conectar();
    ASSERT_FALSE(login->FalhaConexao()) << c.dialogos->Messages().join(u'|').toStdString();
    login->cbEmpresa->setCurrentIndex(login->cbEmpresa->findData(Cenario::kEmpresa));
    // Compares the field with the row instalar wrote, so a wrong company list or selection stops
    // the step before any password is sent.
    ASSERT_EQ(login->edCpfCnpj->text(), c.cnpjEmpresa);
    login->edUsuario->setText(c.usuario);
    login->edSenha->setText(c.senhaUsuario);
    // Nothing of the login fails behind the user's back (the log gets only what went wrong).
    static QStringList avisos;
    // The list is static because a Qt message handler is a plain function pointer, so its lambda
    // cannot capture a local. Clearing it drops what an earlier run in this process may have left.
    avisos.clear();
    const QtMessageHandler anterior =
        qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
            if (tipo != QtDebugMsg && tipo != QtInfoMsg)
                avisos << m;
        });
    const bool entrou = login->Entrar();
    // Put back before the assertion, which may return and would leave the collecting handler
    // installed for the rest of the process.
    qInstallMessageHandler(anterior);
    ASSERT_TRUE(entrou) << c.dialogos->Messages().join(u'|').toStdString();
    // Qt's platform plugins without a real window system print this warning when a window is
    // shown; it says nothing about the login.
    avisos.removeIf([](const QString& m) { return m.contains(QLatin1String("propagateSizeHints")); });
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    ASSERT_NE(frmprincipal, nullptr);
    EXPECT_TRUE(c.dialogos->Messages().isEmpty()) << c.dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(frmprincipal->Usuario, c.usuario);
    EXPECT_EQ(frmprincipal->Grupo, QStringLiteral("user"));
    EXPECT_EQ(frmprincipal->CodVend, c.codVendedor);
    EXPECT_EQ(frmprincipal->CodEmpresa, Cenario::kEmpresa);
    EXPECT_EQ(c.dm->IdEmpresa, Cenario::kEmpresa);
    // session_user is the role that authenticated, and SET ROLE does not change it, so it shows
    // that the connection is the user's own and not the service login's.
    EXPECT_EQ(c.dm->ZConnectionDB->ExecSQLScalar(QStringLiteral("select session_user")).toString(),
              c.usuario);
    // Ends a transaction the query above may have left open, so that it does not linger into the
    // next steps.
    c.dm->ZConnectionDB->Commit();
    EXPECT_EQ(c.dm->ZQEmpresa->FieldByName(QStringLiteral("CPF")).AsString(), c.cnpjEmpresa);
    // The login stamped its last access.
    EXPECT_FALSE(c.ler(QStringLiteral(R"(select "DATA_ULTIMO_ACESSO" from "CADUSER" where "CODUSER" = :u)"),
                       {{QStringLiteral("u"), c.codUsuario}})
                     .isNull());
}

void Passo2(Cenario& c) {
    // Taken from the data module's live connection, so the registers below work as the logged-in
    // user and OPERADOR can be checked against that name.
    const registers::SessaoBanco sessao = registers::SessaoDaConexao(*c.dm->ZConnectionDB);
    ASSERT_EQ(sessao.Usuario, c.usuario);

    // The customer: a company of São Paulo. A CNPJ with a wrong check digit and a state registration with
    // a wrong one are refused by the register; the right ones are accepted and saved formatted.
    {
        registers::PessoaDados pessoa(sessao, false,
                                      {c.dm->ZConnectionDB.get(), c.dm->ZQPessoa.get(),
                                       c.dm->ZQPessoaIndIntermed.get(), c.dm->ZQUpdate.get(),
                                       c.dm->ZQuery.get()});
        pessoa.Usuario = c.usuario;
        pessoa.AbrirListas();
        pessoa.Incluir();
        TDBQuery& p = pessoa.Pessoa();
        const auto campo = [&](const char* nome, const QVariant& v) {
            p.FieldByName(QString::fromLatin1(nome)).SetValue(v);
        };
        campo("NOME", QStringLiteral("PADARIA BOM GRAO"));
        // Stands for leaving the name field. RAZAOSOC is written after it, so the value saved is
        // the one given here whatever this call fills in.
        pessoa.NomeDeixado();
        campo("RAZAOSOC", QStringLiteral("PADARIA BOM GRAO LTDA"));
        campo("CODCIDADE", kSaoPaulo);
        campo("PAISES_BACEN", 1058);
        campo("RUA", QStringLiteral("AV PAULISTA"));
        campo("NUMERO", QStringLiteral("1000"));
        campo("BAIRRO", QStringLiteral("BELA VISTA"));
        campo("CEP", QStringLiteral("01310-100"));
        campo("EMAIL", QStringLiteral("compras@bomgrao.com.br"));
        // The base 457231740001 gives a weighted sum of 175, remainder 10 modulo 11, so the first
        // check digit is 1; with it the second sum is 187, remainder 0, so the second is 0. The
        // ending 10 is therefore right and 11 is wrong.
        campo("CPF", QStringLiteral("45723174000111"));
        EXPECT_EQ(pessoa.VerificarDocumento(), registers::ResultadoDocumento::Invalido);
        campo("CPF", QStringLiteral("45723174000110"));
        EXPECT_EQ(pessoa.VerificarDocumento(), registers::ResultadoDocumento::CNPJ);
        // For São Paulo the last digit comes from the first eleven: the weighted sum is 125,
        // remainder 4 modulo 11. The number must end in 4, and this one ends in 5.
        campo("RG", QStringLiteral("110042490115"));
        EXPECT_FALSE(pessoa.VerificarIE().isEmpty());
        // VerificarIE only reports the problem; this proves that saving refuses it too, and that
        // the exception names the field to return to.
        try {
            pessoa.Salvar();
            ADD_FAILURE() << "a state registration with a wrong check digit was saved";
        } catch (const registers::EPessoaInvalida& e) {
            EXPECT_EQ(e.Campo, QStringLiteral("RG"));
        }
        // The refused save must leave the record open, because the correction below is made on it
        // and saved without a new Incluir.
        ASSERT_TRUE(pessoa.Editando());
        campo("RG", QStringLiteral("110.042.490.114"));
        EXPECT_EQ(pessoa.VerificarIE(), QString());
        pessoa.Salvar();
        c.codCliente = pessoa.CodigoPessoa();
    }
    ASSERT_GT(c.codCliente, 0);
    // The CNPJ was typed as bare digits, so finding this text in the table shows that the register
    // applied the mask.
    c.cnpjCliente = QStringLiteral("45.723.174/0001-10");
    c.ieCliente = QStringLiteral("110.042.490.114");
    // concat_ws skips nulls, so an empty column shortens the text and the comparison fails.
    EXPECT_EQ(c.texto(QStringLiteral(R"(select concat_ws('|', "CPF", "RG", "CODCIDADE", "OPERADOR") )"
                                     R"(from "CADCLI" where "CODCLI" = :c)"),
                      {{QStringLiteral("c"), c.codCliente}}),
              QStringLiteral("%1|%2|%3|%4").arg(c.cnpjCliente, c.ieCliente).arg(kSaoPaulo).arg(c.usuario));

    // The operation the products are sold under, on "Fiscal › C&FOP": "Incluir", "CFOP:", "Descrição:",
    // "Salvar". The list finds it by its number afterwards.
    {
        fiscal::CadastroCFOP cfop(*c.dm->ZConnectionDB);
        cfop.Abrir();
        cfop.Incluir();
        cfop.Tabela->FieldByName(QStringLiteral("NUMCFOP")).SetAsString(QStringLiteral("5.102"));
        cfop.Tabela->FieldByName(QStringLiteral("DESCRICAO"))
            .SetAsString(QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS"));
        try {
            cfop.Salvar();
        } catch (const std::exception& e) {
            FAIL() << "CFOP refused: " << e.what();
        }
        EXPECT_FALSE(cfop.Editando());
        cfop.Listar(QStringLiteral("5.102"));
        ASSERT_TRUE(cfop.Posicionar()) << "the CFOP list finds the new CFOP";
        EXPECT_EQ(cfop.Tabela->FieldByName(QStringLiteral("NUMCFOP")).AsString(), QStringLiteral("5.102"));
        cfop.Fechar();
    }
    // There is no filter on purpose: this shows that the table holds just this CFOP under code 1,
    // the code Passo3 expects on the sale.
    EXPECT_EQ(c.texto(QStringLiteral(
                  R"(select string_agg("CODCFOP" || '|' || "NUMCFOP" || '|' || "DESCRICAO", ',') )"
                  R"(from "CADCFOP")")),
              QStringLiteral("1|5.102|VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS"));

    // The products: fiscal data (NCM, CFOP, the Simples Nacional situation), price and the stock they start
    // with.
    struct Novo {
        const char* descricao;
        const char* ncm;
        double preco;
        double estoque;
    } novos[] = {{"CAFE TORRADO E MOIDO 500G", "09012100", 25.90, 120},
                 {"ACUCAR CRISTAL 1KG", "17019900", 13.45, 80},
                 {"FILTRO DE PAPEL 103", "48239099", 9.99, 60}};
    {
        registers::ProdutoDados produto(sessao, QStringLiteral("Talvex"),
                                        registers::ConfigProduto::DaEmpresa(*c.dm->ZQEmpresa));
        produto.AbrirListas();
        EXPECT_TRUE(produto.GrupoUser());
        // The products enter c.produtos in this order and Passo3 picks them by index: 0 coffee, 1
        // sugar, 2 filters.
        for (const Novo& n : novos) {
            produto.Pesquisar();
            produto.Incluir();
            TDBQuery& p = produto.Produto();
            const auto campo = [&](const char* nome, const QVariant& v) {
                p.FieldByName(QString::fromLatin1(nome)).SetValue(v);
            };
            campo("DESCRICAO", QString::fromLatin1(n.descricao));
            campo("UNIDADE", QStringLiteral("UN"));
            campo("NCM", QString::fromLatin1(n.ncm));
            campo("NUMCFOP", QStringLiteral("5.102"));
            // A shop under the Simples Nacional: taxed by it, without ICMS credit.
            campo("ST", QStringLiteral("102"));
            campo("ORIGEM_PROD", QStringLiteral("0"));
            // Both price fields get the same amount, so the expected totals of step 3 hold
            // whichever of them the sale reads.
            campo("VALORF", n.preco);
            campo("VALORFV", n.preco);
            // Without stock control there would be no movement for step 3 to check.
            campo("CONTROLA_ESTOQUE", true);
            campo("ESTOQUE", n.estoque);
            try {
                produto.Salvar();
            } catch (const registers::ERegistroProduto& e) {
                ADD_FAILURE() << n.descricao << ": " << e.Message().toStdString();
                // Stops at the first refusal, since the sales need all three products at their
                // fixed positions.
                return;
            }
            Cenario::ProdutoCenario r;
            // The key is read after the save, from the record the query still stands on.
            r.cod = p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
            r.descricao = QString::fromLatin1(n.descricao);
            r.ncm = QString::fromLatin1(n.ncm);
            r.preco = Currency(n.preco);
            r.estoqueInicial = n.estoque;
            c.produtos << r;
        }
    }
    ASSERT_EQ(c.produtos.size(), 3);
    for (const Cenario::ProdutoCenario& p : c.produtos) {
        // Numbers are brought to one written form before comparing: to_char yields 25.90, and
        // trim_scale turns 120.000 into 120, as the double 120 is printed on the expected side.
        EXPECT_EQ(c.texto(QStringLiteral(R"(select concat_ws('|', "DESCRICAO", "NCM", "NUMCFOP", "ST", )"
                                         R"(to_char("VALORF", 'FM999990.00'), )"
                                         R"(trim_scale("ESTOQUE"), "CONTROLA_ESTOQUE"::text, "OPERADOR") )"
                                         R"(from "CADPROD" where "CODPROD" = :p)"),
                          {{QStringLiteral("p"), p.cod}}),
                  QStringLiteral("%1|%2|5.102|102|%3|%4|true|%5")
                      .arg(p.descricao, p.ncm, QString::number(double(p.preco), 'f', 2))
                      .arg(p.estoqueInicial)
                      .arg(c.usuario))
            << p.descricao.toStdString();
    }

    // The payment form of the first sale: two slips, at 30 and 60 days ("Nº Parcelas:" entered and left).
    {
        finance::CadastroFinanceiro cadastro(*c.dm->ZConnectionDB, c.usuario);
        cadastro.Abrir();
        cadastro.IncluirForma();
        TDBQuery& f = cadastro.Query(finance::CadastroFinanceiro::FormasPagto);
        f.FieldByName(QStringLiteral("DESCFORMAPAGTO")).SetAsString(QStringLiteral("30/60 BOLETO"));
        f.FieldByName(QStringLiteral("TIPO_PAGTO")).SetAsString(QStringLiteral("BOLETO"));
        f.FieldByName(QStringLiteral("AUTO_GERAR")).SetAsBoolean(true);
        cadastro.EntrarParcelas();
        c.codFormaPagto = cadastro.FormaAtual();
        // The count is set between entering and leaving the field, as when it is typed. No line
        // here gives the days: the 30 and 60 checked below come from the register itself.
        f.FieldByName(QStringLiteral("PARC")).SetAsInteger(2);
        cadastro.SairParcelas();
        cadastro.SalvarForma();
    }
    ASSERT_GT(c.codFormaPagto, 1) << "form 1 is the cash sale";
    EXPECT_EQ(
        c.texto(QStringLiteral(R"(select string_agg("NPARC" || ':' || "QTDEDIAS", ',' order by "NPARC") )"
                               R"(from "CADPARCFORMAPAGTO" where "CODFORMAPAGTO" = :f)"),
                {{QStringLiteral("f"), c.codFormaPagto}}),
        QStringLiteral("1:30,2:60"));
    EXPECT_EQ(c.dialogos->Pending(), 0);
}

namespace {

// The quantity stays text because the sale receives it as typed; the expected total converts the
// same text to a number.
struct ItemVendido {
    int produto; // index into Cenario::produtos
    const char* qtde;
};

// A sale of the customer by the user's seller, saved by the sale's own save path after its instalments
// were generated from the payment form.
VendaCenario venderNoDesk(Cenario& c, std::initializer_list<ItemVendido> itens,
                          const char* descontoPercentual, int codFormaPagto) {
    // The function returns a value, so it cannot use fatal assertions. Failures are recorded with
    // ADD_FAILURE and a partly filled result goes back, which is why callers test HasFailure
    // before using it.
    VendaCenario r;
    sales::VendaDados v(talvex::test::fonteVendaDoModulo(c.dm.get()),
                        {c.usuario, QStringLiteral("user"), Cenario::kEmpresa});
    v.Incluir();
    // The code is available as soon as the sale is opened, before anything is saved.
    r.codVenda = v.CodVenda();
    TDBQuery& h = v.ZTVendas();
    h.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(c.codCliente);
    h.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(c.codVendedor);
    h.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(codFormaPagto);
    for (const ItemVendido& i : itens) {
        const Cenario::ProdutoCenario& p = c.produtos.at(i.produto);
        if (!v.AdicionaProduto(QString::number(p.cod), QStringLiteral("codigo"), 0)) {
            ADD_FAILURE() << "product " << p.cod
                          << " not added: " << c.dialogos->Messages().join(u'|').toStdString();
            return r;
        }
        // The quantity applies to the item just added, and PostarItem closes it before the next
        // product comes in.
        v.DefinirQuantidade(QString::fromLatin1(i.qtde));
        v.PostarItem();
        ItemCenario item;
        item.codProd = p.cod;
        item.qtde = QString::fromLatin1(i.qtde).toDouble();
        item.preco = p.preco;
        // Worked out here from the registered price and not read from the sale, so it is an
        // independent figure to hold against the program's: 3 x 25,90 = 77,70.
        item.total = Currency(item.qtde) * p.preco;
        r.itens << item;
        r.totalProdutos = r.totalProdutos + item.total;
    }
    h.FieldByName(QStringLiteral("DESCONTO")).SetAsString(QString::fromLatin1(descontoPercentual));
    // Marks the percentage as the source before the totals are updated, so that the amount follows
    // from it: 10 % of 114,59 is 11,459, which becomes 11,46.
    v.OrigemDesconto = sales::OrigemDesconto::Percentual;
    v.AtualizaTotalizadores();
    // Discount and total are the program's own results, read once the totals are up to date.
    r.desconto = h.FieldByName(QStringLiteral("DESCVALOR")).AsCurrency();
    r.total = h.FieldByName(QStringLiteral("TOTAL")).AsCurrency();
    sales::ParcelasVenda parcelas(v);
    // The instalments split the total, so they come after the discount and before the save that
    // stores them with the sale.
    parcelas.Calcular();
    if (!v.Salvar()) {
        ADD_FAILURE() << "sale refused: " << c.dialogos->Messages().join(u'|').toStdString();
        return r;
    }
    return r;
}

// The instalments of a sale as they were committed.
QList<ParcelaCenario> parcelasGravadas(const Cenario& c, int codVenda) {
    QList<ParcelaCenario> r;
    // All rows travel in one text because texto returns a single value: number, due date and
    // amount joined by semicolons, rows by bars, as in 1;date;51.56|2;date;51.57.
    const QString linhas = c.texto(
        QStringLiteral(R"(select string_agg("PARCELA" || ';' || to_char("VCTO", 'YYYY-MM-DD') || ';' || )"
                       R"(to_char("VALOR", 'FM999990.00'), '|' order by "PARCELA") from "VCTOVENDA" )"
                       R"(where "CODVENDA" = :v)"),
        {{QStringLiteral("v"), codVenda}});
    // A sale without instalments gives an empty text. Splitting it would yield one empty piece,
    // and skipping empty parts returns an empty list instead of a blank instalment.
    for (const QString& l : linhas.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList f = l.split(u';');
        ParcelaCenario p;
        p.numero = f.value(0).toInt();
        p.vencimento = QDate::fromString(f.value(1), Qt::ISODate);
        p.valor = Currency(f.value(2).toDouble());
        r << p;
    }
    return r;
}

// Committed stock in the order of c.produtos, one read for each product; a product without a row
// counts as 0.
QList<double> estoques(const Cenario& c) {
    QList<double> r;
    for (const Cenario::ProdutoCenario& p : c.produtos)
        r << c.ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = :p)"),
                   {{QStringLiteral("p"), p.cod}})
                 .toDouble();
    return r;
}

} // namespace

void Passo3(Cenario& c) {
    ASSERT_EQ(c.produtos.size(), 3);
    // The NF-e sale: three items, 10 % off, two slips.
    //   3 x 25,90 = 77,70; 2 x 13,45 = 26,90; 1 x 9,99 = 9,99; 114,59 less 11,46 = 103,13 = 51,56 + 51,57.
    c.vendaNfe = venderNoDesk(c, {{0, "3"}, {1, "2"}, {2, "1"}}, "10", c.codFormaPagto);
    // Tests for any failure, not just a fatal one, because venderNoDesk reports through the
    // non-fatal ADD_FAILURE.
    if (::testing::Test::HasFailure())
        return;
    EXPECT_EQ(c.vendaNfe.totalProdutos, Currency(114.59));
    EXPECT_EQ(c.vendaNfe.desconto, Currency(11.46));
    EXPECT_EQ(c.vendaNfe.total, Currency(103.13));
    const QString sel = QStringLiteral(
        R"(select concat_ws('|', "CODCLI", "CODVEND", "CODFORMAPAGTO", to_char("SUBTOTAL", 'FM999990.00'), )"
        R"(to_char("DESCVALOR", 'FM999990.00'), to_char("TOTAL", 'FM999990.00'), "OPERADOR", "NUMCFOP", )"
        R"("CODCFOP") from "VENDAS" where "CODVENDA" = :v)");
    // The sale goes out under the CFOP the user registered in step 2 (its code 1).
    EXPECT_EQ(c.texto(sel, {{QStringLiteral("v"), c.vendaNfe.codVenda}}),
              QStringLiteral("%1|%2|%3|114.59|11.46|103.13|%4|5.102|1")
                  .arg(c.codCliente)
                  .arg(c.codVendedor)
                  .arg(c.codFormaPagto)
                  .arg(c.usuario));
    // Ordered by item number, so it checks the sequence of the items as well as their quantities;
    // with product codes 1, 2 and 3 the text is 1x3,2x2,3x1.
    EXPECT_EQ(c.texto(QStringLiteral(
                          R"(select string_agg("CODPROD" || 'x' || trim_scale("ITEMVEN_QTDE"::numeric), )"
                          R"(',' order by "N_ITEM") from "ITEMVENDA" where "CODVENDA" = :v)"),
                      {{QStringLiteral("v"), c.vendaNfe.codVenda}}),
              QStringLiteral("%1x3,%2x2,%3x1")
                  .arg(c.produtos[0].cod)
                  .arg(c.produtos[1].cod)
                  .arg(c.produtos[2].cod));
    // The instalments: what is left split over those left, at 30 and 60 days from the sale.
    c.vendaNfe.parcelas = parcelasGravadas(c, c.vendaNfe.codVenda);
    // The day comes from the saved sale and not from the clock, so a run that passes midnight
    // still compares the due dates with the right day.
    const QDate dia = c.ler(QStringLiteral(R"(select "DATA"::date from "VENDAS" where "CODVENDA" = :v)"),
                            {{QStringLiteral("v"), c.vendaNfe.codVenda}})
                          .toDate();
    ASSERT_EQ(c.vendaNfe.parcelas.size(), 2);
    // Half of 103,13 is 51,565. The first instalment comes out as 51,56 and the last takes the
    // remaining 51,57, so no cent is lost.
    EXPECT_EQ(c.vendaNfe.parcelas[0].valor, Currency(51.56));
    EXPECT_EQ(c.vendaNfe.parcelas[1].valor, Currency(51.57));
    EXPECT_EQ(c.vendaNfe.parcelas[0].vencimento, dia.addDays(30));
    EXPECT_EQ(c.vendaNfe.parcelas[1].vencimento, dia.addDays(60));
    // No order is given for the rows, and none is needed: both instalments produce the same text,
    // unpaid and with nothing received.
    EXPECT_EQ(c.texto(QStringLiteral(
                          R"(select string_agg(concat_ws(':', "CODCLI", "TIPOPAGTO", "PAGTOEFETIVADO", )"
                          R"(to_char("VALORPAGO", 'FM0.00')), ',') from "VCTOVENDA" where "CODVENDA" = :v)"),
                      {{QStringLiteral("v"), c.vendaNfe.codVenda}}),
              QStringLiteral("%1:BOLETO:N:0.00,%1:BOLETO:N:0.00").arg(c.codCliente));

    // The NFC-e sale and the one to be cancelled, each with its own instalments (cash and slips).
    c.vendaNfce = venderNoDesk(c, {{0, "1"}, {2, "2"}}, "0", c.codFormaPagto);
    if (::testing::Test::HasFailure())
        return;
    c.vendaNfce.parcelas = parcelasGravadas(c, c.vendaNfce.codVenda);
    c.vendaCancelada = venderNoDesk(c, {{1, "4"}}, "5", c.codFormaPagto);
    if (::testing::Test::HasFailure())
        return;
    c.vendaCancelada.parcelas = parcelasGravadas(c, c.vendaCancelada.codVenda);
    EXPECT_EQ(c.vendaNfce.total, Currency(45.88));      // 25,90 + 2 x 9,99
    EXPECT_EQ(c.vendaCancelada.total, Currency(51.11)); // 4 x 13,45 = 53,80 less 2,69
    // Both sales use the 30/60 form, so each has two instalments. 45,88 halves evenly into 22,94,
    // but 51,11 does not, and comparing the sum finds a lost cent without fixing which instalment
    // carries the odd one.
    for (const VendaCenario* v : {&c.vendaNfce, &c.vendaCancelada}) {
        ASSERT_EQ(v->parcelas.size(), 2) << v->codVenda;
        EXPECT_EQ(v->parcelas[0].valor + v->parcelas[1].valor, v->total) << v->codVenda;
    }

    // Stock went down by what the three sales took: 3 + 1 coffee, 2 + 4 sugar, 1 + 2 filters.
    c.estoqueAposVendas = estoques(c);
    // 120 - 4 = 116, 80 - 6 = 74 and 60 - 3 = 57. The sale to be cancelled still counts here,
    // since it is cancelled in a later step. Whole numbers are exact as doubles, so plain equality
    // works.
    EXPECT_EQ(c.estoqueAposVendas, (QList<double>{116, 74, 57}));
    EXPECT_EQ(c.dialogos->Pending(), 0);
}

} // namespace talvex::test
