// The CT-e component's core: status changes, answer codes and model names; the service lookup on a hand-made
// table with its contingency places and lowered versions; the QR-code address in its three forms (the signed
// one verified with openssl against the certificate); schema names and files; the contingency key by taker,
// emission form, value and ICMS.

#include "cte_xml_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/base/ini_file.h"

#include <map>

using namespace cte_teste;

namespace cte_componente_teste {

// Sections of the shape of the program's table: a state of its own, aliases, the contingency places.
const QStringList TabelaDeServicos = {
    QStringLiteral("[CTe_SP_H]"),
    QStringLiteral("CTeRecepcaoSinc_4.00=https://sp.exemplo/cte/recepcaosinc"),
    QStringLiteral("CTeStatusServico_4.00=https://sp.exemplo/cte/status"),
    QStringLiteral("CTeConsultaCadastro_3.00=https://sp.exemplo/cte/cadastro"),
    QStringLiteral("URL-QRCode=https://sp.exemplo/cte/qrcode"),
    QStringLiteral("URL-ConsultaCTe=https://sp.exemplo/cte/consulta"),
    QStringLiteral("[CTe_MG_H]"),
    QStringLiteral("CTeStatusServico_4.00="),
    QStringLiteral("URL-QRCode=https://mg.exemplo/qr?modo=cte"),
    QStringLiteral("[CTeOS_SP_H]"),
    QStringLiteral("Usar=CTe_SP_H"),
    QStringLiteral("[CTe_SVC-RS_H]"),
    QStringLiteral("CTeStatusServico_4.00=https://svrs.exemplo/cte/status"),
    QStringLiteral("[CTe_SVC-SP_H]"),
    QStringLiteral("CTeStatusServico_4.00=https://svcsp.exemplo/cte/status"),
};

// A component that looks addresses up in the small table above. Section names join model, place
// and an environment letter, and the sections there end in H, so the environment must stay
// taHomologacao for a lookup to find them.
class ComponenteComTabela : public TRUVeCTe {
public:
    ComponenteComTabela() {
        Configuracoes().WebServices().Params = TabelaDeServicos;
        Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        Configuracoes().WebServices().SetUF(QStringLiteral("SP"));
        // A version is used only where the schema folder has its files.
        Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
    }
};

} // namespace cte_componente_teste

using namespace cte_componente_teste;

TEST(CTeComponente, StatusAnswerCodesAndModelNames) {
    TRUVeCTe c;
    // Counts the notices. Of the four calls below only two change the status, idle to email and
    // email back to idle, hence the expected 2.
    int avisos = 0;
    c.OnStatusChange = [&] { ++avisos; };
    c.SetStatus(TStatusRUVeCTe::stCTeIdle);
    EXPECT_EQ(avisos, 0) << "no change, no notice";
    c.SetStatus(TStatusRUVeCTe::stCTeEmail);
    c.SetStatus(TStatusRUVeCTe::stCTeEmail);
    c.SetStatus(TStatusRUVeCTe::stCTeIdle);
    EXPECT_EQ(avisos, 2);

    // The groups of codes overlap: 150 counts both as processed and as confirmed, so testing for
    // one group does not exclude the other.
    EXPECT_TRUE(TRUVeCTe::cStatProcessado(150) && TRUVeCTe::cStatConfirmado(150) &&
                TRUVeCTe::cStatConfirmado(100));
    EXPECT_TRUE(TRUVeCTe::cStatCancelado(155));
    EXPECT_FALSE(TRUVeCTe::cStatCancelado(135));
    EXPECT_FALSE(TRUVeCTe::cStatConfirmado(101));

    for (const auto& [modelo, nome] :
         {std::pair{TModeloCTe::moCTe, "CTe"}, std::pair{TModeloCTe::moCTeOS, "CTeOS"},
          std::pair{TModeloCTe::moGTVe, "GTVe"}, std::pair{TModeloCTe::moCTeSimp, "CTeSimp"}}) {
        c.Configuracoes().Geral().SetModeloDF(modelo);
        EXPECT_EQ(c.GetNomeModeloDFe(), QLatin1String(nome));
    }
    // The loop has left the model at moCTeSimp, yet the name of the INI section is still CTe: it
    // does not follow the model as GetNomeModeloDFe does.
    EXPECT_EQ(c.Configuracoes().SessaoIni(), QStringLiteral("CTe"));
}

// Runs from the choice of place to the address. One component goes through all the lookups, so the
// settings changed on the way (schema folder, model, emission form, state) carry over to the next
// step unless they are set back.
TEST(CTeComponente, ServiceLookupByPlaceAndVersion) {
    using E = TRUVeTipoEmissao;
    struct Caso {
        E forma;
        int uf;
        const char* local;
    };
    // In the normal form the place is the state given as last argument, and the SVC forms name
    // their own place whatever the state. With teDPEC the state code decides: 35 and 26 lead to
    // SVC-RS, 31 and 53 to SVC-SP, and 30 has no place, which gives an empty text.
    const Caso locais[] = {
        {E::teNormal, 35, "SP"},    {E::teSVCRS, 35, "SVC-RS"}, {E::teSVCSP, 35, "SVC-SP"},
        {E::teSVCAN, 35, "SVC-AN"}, {E::teDPEC, 35, "SVC-RS"},  {E::teDPEC, 31, "SVC-SP"},
        {E::teDPEC, 30, ""},        {E::teDPEC, 53, "SVC-SP"},  {E::teDPEC, 26, "SVC-RS"},
    };
    for (const Caso& k : locais)
        EXPECT_EQ(TRUVeCTe::LocalDeContingencia(k.forma, k.uf, QStringLiteral("SP")), QLatin1String(k.local))
            << int(k.forma) << " " << k.uf;

    ComponenteComTabela c;
    // Filled by the lookup together with url. It starts at 0 and comes back as 4.0, so the version
    // is found by the component, not asked for by the caller.
    double versao = 0;
    QString url;
    c.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://sp.exemplo/cte/status"));
    EXPECT_EQ(versao, 4.0);
    // The registry query exists in 3.00 only: the version comes down to the table's.
    c.LerServicoDeParams(TLayOutCTe::LayCTeCadastro, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://sp.exemplo/cte/cadastro"));
    EXPECT_EQ(versao, 3.0);
    // The same version as text, with two decimals, as it appears in the names of the table's
    // entries.
    EXPECT_EQ(c.LerVersaoDeParams(TLayOutCTe::LayCTeCadastro), QStringLiteral("3.00"));
    // With only the 3.00 package in the schema folder, the message goes at the version it has files for.
    c.Configuracoes().Arquivos().SetPathSchemas(
        talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_300a_NT2022.001")));
    // The table has this service at 4.00 only, and still the version returned is 3.0. The address
    // is not checked here.
    c.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
    EXPECT_EQ(versao, 3.0);
    c.Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
    // The CT-e OS reads the CT-e section of its place through the alias.
    c.Configuracoes().Geral().SetModeloDF(TModeloCTe::moCTeOS);
    // The section CTeOS_SP_H contains nothing but its Usar entry, so an address can only come from
    // the section that entry names.
    c.LerServicoDeParams(TLayOutCTe::LayCTeRecepcaoSinc, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://sp.exemplo/cte/recepcaosinc"));
    c.Configuracoes().Geral().SetModeloDF(TModeloCTe::moCTe);

    // The state is still SP, but the place now comes from the emission form and the section read
    // is CTe_SVC-RS_H.
    c.Configuracoes().Geral().FormaEmissao = E::teSVCRS;
    c.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://svrs.exemplo/cte/status"));
    c.Configuracoes().Geral().FormaEmissao = E::teDPEC;
    // MG is state 31, which teDPEC sends to SVC-SP. The empty status address in the section of MG
    // itself plays no part in this lookup.
    c.Configuracoes().WebServices().SetUF(QStringLiteral("MG"));
    c.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://svcsp.exemplo/cte/status"));

    // No table has an SVC-AN place: the lookup names the section it did not find.
    c.Configuracoes().Geral().FormaEmissao = E::teSVCAN;
    // A value that is not empty, so that the check after the failed lookup proves url was cleared
    // and does not keep an earlier address.
    url = QStringLiteral("antes");
    try {
        c.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
        ADD_FAILURE() << "an address was found: " << url.toStdString();
    } catch (const ERUVeDFeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("CTe_SVC-AN_H"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(url.isEmpty());

    // An address the table leaves empty is no address: the lookup says which.
    c.Configuracoes().Geral().FormaEmissao = E::teNormal;
    try {
        c.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
        ADD_FAILURE() << "an empty address was taken: " << url.toStdString();
    } catch (const ERUVeDFeException& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("URL para o serviço")))
            << e.Message().toStdString();
    }
}

// The normal form needs no certificate, so it is tested before one is configured. The other two
// forms add a signature to the same address, which openssl then checks independently of the
// component's own code.
TEST(CTeComponente, QRCodeAndQueryAddresses) {
    ComponenteComTabela c;
    // The identifier as the document carries it, with the CTe prefix. The addresses must contain
    // the 44 digits alone.
    const QString chave = QStringLiteral("CTe") + ChaveReferenciada;
    EXPECT_EQ(c.GetURLQRCode(35, TRUVeTipoAmbiente::taHomologacao, TRUVeTipoEmissao::teNormal, chave),
              QStringLiteral("https://sp.exemplo/cte/qrcode?chCTe=%1&tpAmb=2").arg(ChaveReferenciada));
    EXPECT_EQ(c.GetURLQRCode(31, TRUVeTipoAmbiente::taHomologacao, TRUVeTipoEmissao::teNormal, chave),
              QStringLiteral("https://mg.exemplo/qr?modo=ctechCTe=%1&tpAmb=2").arg(ChaveReferenciada))
        << "an address with its own \"?\" gets no second one";
    EXPECT_EQ(c.GetURLConsulta(35, TRUVeTipoAmbiente::taHomologacao),
              QStringLiteral("https://sp.exemplo/cte/consulta"));

    // In FS-DA and EPEC the key goes signed by the issuer's certificate.
    TConfiguracoesCTe& conf = c.Configuracoes();
    conf.Certificados().SetArquivoPFX(
        talvex::test::fixturePath(QStringLiteral("certs/novo_test_certificate.pfx")));
    conf.Certificados().SetSenha("nfephp");
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    for (const TRUVeTipoEmissao forma : {TRUVeTipoEmissao::teFSDA, TRUVeTipoEmissao::teDPEC}) {
        SCOPED_TRACE(int(forma));
        const QString qr = c.GetURLQRCode(35, TRUVeTipoAmbiente::taHomologacao, forma, chave);
        const QString prefixo =
            QStringLiteral("https://sp.exemplo/cte/qrcode?chCTe=%1&tpAmb=2&sign=").arg(ChaveReferenciada);
        // Stops the test on a mismatch, because the signature is obtained below by cutting off
        // exactly the length of this prefix.
        ASSERT_TRUE(qr.startsWith(prefixo)) << qr.toStdString();
        QTemporaryDir dir;
        const QString dados = dir.filePath(QStringLiteral("chave.txt")),
                      assinatura = dir.filePath(QStringLiteral("sig.bin")),
                      publica = dir.filePath(QStringLiteral("pub.pem")),
                      cert = dir.filePath(QStringLiteral("cert.pem"));
        // Holds the bare digits without the CTe prefix, since that is the text the signature
        // covers. One character more would make the verification fail.
        gravarTexto(dados, ChaveReferenciada);
        QFile s(assinatura);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // The address carries the signature as Base64 text, while openssl expects the raw bytes.
        s.write(QByteArray::fromBase64(qr.mid(prefixo.size()).toLatin1()));
        // Closing flushes the bytes to disk before openssl opens the file in another process.
        s.close();
        QString saida;
        // Verification takes three steps: the client certificate is taken out of the PKCS#12 file
        // without its private key, the public key is taken out of that certificate, and the SHA-1
        // signature is checked with it. The first two are asserted because the next step needs the
        // file they write.
        ASSERT_TRUE(executarPrograma(
            QStringLiteral("openssl"),
            {QStringLiteral("pkcs12"), QStringLiteral("-in"),
             talvex::test::fixturePath(QStringLiteral("certs/novo_test_certificate.pfx")),
             QStringLiteral("-passin"), QStringLiteral("pass:nfephp"), QStringLiteral("-nokeys"),
             QStringLiteral("-clcerts"), QStringLiteral("-out"), cert},
            &saida))
            << saida.toStdString();
        ASSERT_TRUE(
            executarPrograma(QStringLiteral("openssl"),
                             {QStringLiteral("x509"), QStringLiteral("-in"), cert, QStringLiteral("-pubkey"),
                              QStringLiteral("-noout"), QStringLiteral("-out"), publica},
                             &saida))
            << saida.toStdString();
        EXPECT_TRUE(
            executarPrograma(QStringLiteral("openssl"),
                             {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"),
                              publica, QStringLiteral("-signature"), assinatura, dados},
                             &saida))
            << saida.toStdString();
    }
}

// Goes from the content of a message to its schema, and from the schema or layout to a file name.
// The names start with lower or upper case depending on the package, so the document's name is
// compared without regard to case and the file is also looked for on disk.
TEST(CTeComponente, SchemaNamesAndFiles) {
    TRUVeCTe c;
    c.Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
    // rodoOS begins with the letters of rodo, so a search for the shorter name without its closing
    // bracket would take one for the other. Both are tested.
    EXPECT_EQ(TRUVeCTe::IdentificaSchemaModal(
                  QStringLiteral("<infModal versaoModal=\"4.00\"><rodoOS><TAF>1</TAF></rodoOS></infModal>")),
              TSchemaCTe::schcteModalRodoviarioOS);
    EXPECT_EQ(TRUVeCTe::IdentificaSchemaModal(
                  QStringLiteral("<infModal versaoModal=\"4.00\"><rodo><RNTRC>1</RNTRC></rodo></infModal>")),
              TSchemaCTe::schcteModalRodoviario);
    // A modal group with nothing inside gives schErro instead of a default schema.
    EXPECT_EQ(TRUVeCTe::IdentificaSchemaModal(QStringLiteral("<infModal versaoModal=\"4.00\"></infModal>")),
              TSchemaCTe::schErro);
    EXPECT_EQ(TRUVeCTe::IdentificaSchemaModal(QStringLiteral(
                  "<cte:infModal "
                  "versaoModal=\"4.00\"><cte:rodoOS><cte:TAF>1</cte:TAF></cte:rodoOS></cte:infModal>")),
              TSchemaCTe::schcteModalRodoviarioOS)
        << "under a prefix";
    EXPECT_EQ(c.IdentificaSchema(QStringLiteral("<CTe><infCte Id=\"x\">")), TSchemaCTe::schCTe);
    // Set before the GTVe is identified, and not set back: the event, the voiding and the file
    // names below are all resolved under this model.
    c.Configuracoes().Geral().SetModeloDF(TModeloCTe::moGTVe);
    EXPECT_EQ(c.IdentificaSchema(QStringLiteral("<GTVe><infCte Id=\"x\">")), TSchemaCTe::schGTVe);
    // An event is recognised by its tpEvento and not only by its root element: the same message
    // with the unknown type 999999 gives schErro.
    EXPECT_EQ(
        c.IdentificaSchema(QStringLiteral("<eventoCTe><infEvento><tpEvento>110111</tpEvento></infEvento>")),
        TSchemaCTe::schEventoCTe);
    EXPECT_EQ(
        c.IdentificaSchema(QStringLiteral("<eventoCTe><infEvento><tpEvento>999999</tpEvento></infEvento>")),
        TSchemaCTe::schErro);
    EXPECT_EQ(c.IdentificaSchema(QStringLiteral("<inutCTe><infInut>")), TSchemaCTe::schInutCTe);

    // The packages name their files in lower case ("cte_v4.00.xsd", "inutCTe_v4.00.xsd"): found all the same.
    const QString modal = c.GerarNomeArqSchemaModal(
        QStringLiteral("<infModal versaoModal=\"4.00\"><rodo><RNTRC>1</RNTRC></rodo></infModal>"), 4);
    // The version 4 becomes v4.00 in the name, with two decimals.
    EXPECT_TRUE(modal.endsWith(QStringLiteral("cteModalRodoviario_v4.00.xsd"))) << modal.toStdString();
    EXPECT_TRUE(QFile::exists(modal)) << modal.toStdString();
    // Neither the fragment nor the argument gives a version here, so no name can be formed and the
    // result is empty.
    EXPECT_TRUE(c.GerarNomeArqSchemaModal(QStringLiteral("<infModal><rodo>"), 0).isEmpty());
    // The layout passed in decides the file: the model is still moGTVe, and the name found is that
    // of the CT-e.
    const QString documento = c.GerarNomeArqSchema(TLayOutCTe::LayCTeRecepcao, 4);
    EXPECT_TRUE(documento.endsWith(QStringLiteral("cte_v4.00.xsd"), Qt::CaseInsensitive))
        << documento.toStdString();
    EXPECT_TRUE(QFile::exists(documento)) << documento.toStdString();
    // Only the name is checked for the event, not the presence of the file.
    const QString evento = c.GerarNomeArqSchemaEvento(TSchemaCTe::schevCancCTe, 4);
    EXPECT_TRUE(evento.endsWith(QStringLiteral("evCancCTe_v4.00.xsd"))) << evento.toStdString();
}

// The first key reads 33, form 0, CNPJ 11444777000161, 00000000015000 for 150.00, then 1 for ICMS
// present, 2 for no ICMS of another state, day 10 and digit 0. The digit is modulo 11 with weights
// 2 to 9 from the right: the sum 276 leaves 1, which gives 0. With form 2 the sum is 280, which
// leaves 5 and gives 6.
TEST(CTeComponente, ContingencyKeyByTakerFormValueAndICMS) {
    // Hand-written keys: state of the taker's city, form, taker's number, cents, ICMS flags, day, digit.
    struct Caso {
        const char* nome;
        std::function<void(TCTe&)> preparar;
        const char* chave;
    };
    // Without a taker's number the key loses both state and number and shrinks from 36 to 20
    // digits. Its digit is then a fixed 0, not a computed one: the sum of 63 would give 3. A taker
    // abroad keeps the full length, with 99 as state and fourteen zeros as number.
    const Caso casos[] = {
        {"sender takes, normal form", {}, "330114447770001610000000001500012100"},
        {"a punctuated CNPJ gives its digits",
         [](TCTe& c) { c.rem->CNPJCPF = QStringLiteral(" 11.444.777/0001-61 "); },
         "330114447770001610000000001500012100"},
        {"taker outside the parties",
         [](TCTe& c) {
             // A CPF has 11 digits and is filled up with zeros on the left to the 14 of a CNPJ:
             // 00052998224725. The 41 in front comes from the first two digits of the city code
             // 4106902.
             c.ide->toma4->CNPJCPF = QStringLiteral("52998224725");
             c.ide->toma4->enderToma->cMun = 4106902;
             c.ide->toma4->enderToma->UF = QStringLiteral("PR");
         },
         "410000529982247250000000001500012106"},
        {"taker abroad", [](TCTe& c) { c.rem->enderReme->UF = QStringLiteral("EX"); },
         "990000000000000000000000001500012106"},
        {"other taker without a number: shorter, digit 0",
         [](TCTe& c) { c.ide->toma03->Toma = TCTeTomador::tmOutros; }, "00000000001500012100"},
        {"FS-DA, cents, no ICMS, ICMS of another state",
         [](TCTe& c) {
             // The form becomes 5 and 1234.56 becomes 00000000123456. The flags swap to 2 and 1,
             // because the own ICMS is now zero and the ICMS of another state is not.
             c.ide->tpEmis = TRUVeTipoEmissao::teFSDA;
             c.vPrest->vTPrest = Currency(1234.56);
             c.imp->ICMS->ICMS00->vICMS = Currency();
             c.imp->ICMS->ICMSOutraUF->vICMSOutraUF = Currency(10);
         },
         "335114447770001610000000012345621108"},
        {"EPEC is form 2", [](TCTe& c) { c.ide->tpEmis = TRUVeTipoEmissao::teDPEC; },
         "332114447770001610000000001500012106"},
        {"the CT-e OS's own taker",
         [](TCTe& c) {
             // With model 67 the number comes from the document's own toma group. The sender's
             // CNPJ is still filled in and must be ignored.
             c.ide->modelo = 67;
             c.toma->CNPJCPF = QStringLiteral("60701190000104");
         },
         "330607011900001040000000001500012108"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TCTe c;
        preencher(c, 57, 4, TCTeTipoCTe::tcNormal);
        // The first case has no change to make and leaves the function empty; calling it would
        // throw std::bad_function_call.
        if (k.preparar)
            k.preparar(c);
        EXPECT_EQ(TRUVeCTe::GerarChaveContingencia(c), QLatin1String(k.chave));
    }
}

namespace cte_componente_teste {

// The addresses of one published list, by authority, environment letter and element.
std::map<QString, QString> enderecosDaLista(const char* arquivo) {
    // Turns the list into a flat map with keys such as SP_P/CteStatusServico, so that an expected
    // address can be fetched in one step. If a key came twice, the later address would replace the
    // earlier one.
    TRUVeXmlDocument d;
    d.LoadFromXml(lerArquivo(talvex::test::sourcePath(QStringLiteral("resources/servicos/fontes/") +
                                                      QString::fromLatin1(arquivo))));
    std::map<QString, QString> r;
    for (const auto& uf : d.Root()->Childrens()) {
        // Skips what is not an element, such as the text between two tags.
        if (uf->NodeType() != TRUVeXmlNodeType::ntElement)
            continue;
        // Looked up in a pass of its own, so the keys come out right even if sigla stood after the
        // environments.
        QString sigla;
        for (const auto& f : uf->Childrens())
            if (f->LocalName() == QLatin1String("sigla"))
                sigla = f->Content().trimmed();
        for (const auto& amb : uf->Childrens()) {
            // Children that are neither of the two environments, sigla among them, get an empty
            // letter and are passed over below.
            const QString letra = amb->LocalName() == QLatin1String("producao")      ? QStringLiteral("P")
                                  : amb->LocalName() == QLatin1String("homologacao") ? QStringLiteral("H")
                                                                                     : QString();
            if (letra.isEmpty())
                continue;
            for (const auto& s : amb->Childrens())
                if (s->NodeType() == TRUVeXmlNodeType::ntElement)
                    r[sigla + QLatin1Char('_') + letra + QLatin1Char('/') + s->LocalName()] =
                        s->Content().trimmed();
        }
    }
    return r;
}

} // namespace cte_componente_teste

// Checks the table the component brings along, in three steps: its sections are complete, its
// aliases end somewhere, and the addresses reached through them match the lists.
TEST(CTeComponente, TheBuiltInServiceTable) {
    TRUVeCTe c;
    TMemIniFile& t = c.IniParams();
    const QStringList secoes = t.ReadSections();
    QStringList esperadas;
    const QStringList ufs =
        QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE "
                       "TO SVRS SVC-RS SVC-SP")
            .split(QLatin1Char(' '));
    // Four models, two environments and 30 places make 240 sections; the two of AN, which exist
    // for CTe alone, bring the number to 242.
    for (const char* prefixo : {"CTe", "CTeOS", "GTVe", "CTeSimp"})
        for (const char* letra : {"P", "H"})
            for (const QString& lugar : ufs)
                esperadas
                    << QStringLiteral("%1_%2_%3").arg(QLatin1String(prefixo), lugar, QLatin1String(letra));
    esperadas << QStringLiteral("CTe_AN_P") << QStringLiteral("CTe_AN_H");
    // Together with the search for the expected names, the exact count also shows that the table
    // has no section beyond them.
    EXPECT_EQ(secoes.size(), 242);
    for (const QString& s : esperadas)
        EXPECT_TRUE(secoes.contains(s, Qt::CaseInsensitive)) << s.toStdString();

    // Every alias ends at a section of its own, without coming back.
    for (const QString& s : secoes) {
        QStringList vistas{s};
        QString atual = s;
        // Follows Usar from section to section until one has no such entry. The sections already
        // seen are kept, and meeting one again ends the test, since this loop would otherwise run
        // forever.
        for (QString proxima; !(proxima = t.ReadString(atual, QStringLiteral("Usar"), QString())).isEmpty();
             atual = proxima) {
            ASSERT_TRUE(t.SectionExists(proxima)) << s.toStdString() << " -> " << proxima.toStdString();
            ASSERT_FALSE(vistas.contains(proxima, Qt::CaseInsensitive)) << "loop from " << s.toStdString();
            vistas << proxima;
        }
    }

    // The addresses are those of the published lists, reached through the aliases as the lookup reads them.
    c.Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
    const std::map<QString, QString> cte = enderecosDaLista("wscte_4.00_mod57.xml");
    const std::map<QString, QString> os = enderecosDaLista("wscte_4.00_mod67.xml");
    struct Caso {
        const char* modelo;
        const char* uf;
        TRUVeTipoAmbiente amb;
        const char* servico;
        QString esperado;
    };
    using A = TRUVeTipoAmbiente;
    // The expected values are fetched with at, which throws if the list lacks the entry. Some
    // states are served elsewhere: BA must arrive at the address of SVRS, and PE at that of SP.
    // The service names also differ between the two sides, as with CTeRecepcaoSinc and
    // CteRecepcao.
    const Caso casos[] = {
        {"CTe", "SP", A::taProducao, "CTeStatusServico", cte.at(QStringLiteral("SP_P/CteStatusServico"))},
        {"CTe", "MG", A::taHomologacao, "CTeRecepcaoSinc", cte.at(QStringLiteral("MG_H/CteRecepcao"))},
        {"CTe", "BA", A::taProducao, "RecepcaoEvento", cte.at(QStringLiteral("SVRS_P/CteRecepcaoEvento"))},
        {"CTe", "PE", A::taHomologacao, "CTeConsultaProtocolo",
         cte.at(QStringLiteral("SP_H/CteConsultaProtocolo"))},
        {"CTeSimp", "MT", A::taProducao, "CTeRecepcaoSimp", cte.at(QStringLiteral("MT_P/CteRecepcaoSimp"))},
        {"CTeOS", "RJ", A::taProducao, "CTeRecepcaoOS", os.at(QStringLiteral("SVRS_P/CteRecepcao"))},
        {"CTeOS", "PR", A::taHomologacao, "CTeStatusServico", os.at(QStringLiteral("PR_H/CteStatusServico"))},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modelo) + " " + k.uf + " " + k.servico);
        // Set anew for each case because the lookup may change it: a version lowered by one case
        // would otherwise be the starting point of the next.
        double versao = 4;
        QString url;
        // This form of the lookup takes model, place and environment as arguments, so the
        // component's own settings for them need not be changed from case to case.
        c.LerServicoDeParams(QLatin1String(k.modelo), QLatin1String(k.uf), k.amb, QLatin1String(k.servico),
                             versao, url);
        EXPECT_EQ(url, k.esperado);
        EXPECT_FALSE(url.isEmpty());
    }
    // Only the part before the question mark is compared, as the list holds the address without
    // parameters. The key is passed without the CTe prefix here.
    EXPECT_EQ(
        c.GetURLQRCode(35, A::taProducao, TRUVeTipoEmissao::teNormal, ChaveReferenciada).section('?', 0, 0),
        cte.at(QStringLiteral("SP_P/QRCode")));

    // What no list gives stays empty, and asking for it says so.
    for (const auto& [uf, servico] :
         {std::pair{"SVC-RS", "CTeStatusServico"}, std::pair{"SP", "URL-ConsultaCTe"},
          std::pair{"SP", "CTeConsultaCadastro"}}) {
        SCOPED_TRACE(std::string(uf) + " " + servico);
        // Entries that begin with URL- carry no version in their name and are asked for with 0;
        // the services are asked for in 3.00.
        double versao = QLatin1String(servico).startsWith(QLatin1String("URL-")) ? 0 : 3;
        QString url;
        try {
            c.LerServicoDeParams(QStringLiteral("CTe"), QLatin1String(uf), A::taProducao,
                                 QLatin1String(servico), versao, url);
            ADD_FAILURE() << "an address was found: " << url.toStdString();
        } catch (const ERUVeDFeException& e) {
            // The message is the one for an address without a value, so the section itself was
            // found.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("URL para o serviço")))
                << e.Message().toStdString();
        }
    }
}
