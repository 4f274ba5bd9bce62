// Aspec: the request array written from a note, the stored JSON notes and the INI form read, the unit
// emission against the simulated municipality with each of its answer shapes, and the key over plain http.

#include <httplib.h>

#include "provedor_municipal_fixture.h"
#include "qstring_print.h"
#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_aspec.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <thread>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// One route stands for the whole city and serves whatever resposta holds. A test loads a note,
// sets the answer with responder() and calls emitir(); the reading tests use ler() and involve no
// request.
class CidadeAspec : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("Tk-Aspec-1");
        prov = montar<pv::TRUVeNFSeProviderAspec>(QStringLiteral("TRUVeNFSeProviderAspec"), QString());
        // The pattern matches the base address and anything below it. The handler reads the member
        // when a request arrives, so a later responder() changes the answer without registering
        // the route again.
        sim->rota("POST", (kBase + QStringLiteral("(/.*)?")).toStdString(), {},
                  [this](talvex::test::NFSeRequisicao&) { return resposta; });
    }
    // The provider's CNPJ is set after loading and appears in the request as cnpjPessoaPrestador.
    // Callers count on having a single note in the list afterwards: with two, the emission is
    // refused.
    TNotaFiscal& carregar() {
        TNotaFiscal& n = carregarNota(arquivo(QStringLiteral("nota.json")));
        n.NFSe().Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
        return n;
    }
    // The stored note text read into a fresh note.
    TNotaFiscal& ler(const QString& texto) {
        // Clearing first makes the new note the only one, and it also means that a reference from
        // an earlier call must not be used after this one. The result of LerXML is dropped here,
        // so a test that needs it calls LerXML itself.
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(texto);
        return *n;
    }
    // The answer stays in force until the next call, so set it before each emission whose answer
    // matters.
    void responder(int status, const std::string& corpo, const std::string& tipo = "application/json") {
        resposta.status = status;
        resposta.contentType = tipo;
        resposta.body = corpo;
    }
    TNFSeEmiteResponse& emitir() { return emitirLote(TmodoEnvio::meAutomatico); }
    std::shared_ptr<pv::TRUVeNFSeProviderAspec> prov;
    NFSeResposta resposta;
};

// Compared as text, so key order, number format and the absence of spaces all count. The amounts
// agree with one another: a total of 150.5 less the unconditional discount of 10 gives the base of
// 140.5. Two tests use it: the written note, which ends in a line break, and the posted body,
// which does not.
const char* const kPedidoAspec =
    R"([{"cnpjPessoaPrestador":"12345678000195","cnpjPessoaTomador":"98765432000198",)"
    R"("nomePessoaTomador":"Tomadora São João Ltda","razaoSocialPessoaTomador":"Tomadora São João Ltda",)"
    R"("nomeFantasiaTomador":"Açaí & Cia","bairroId":"2304400","logradouroId":"2304400",)"
    R"("bairroEnderecoTomador":"Centro","logradouroEnderecoTomador":"Rua das Flores",)"
    R"("numeroEnderecoTomador":"10","complementoEnderecoTomador":"Sala 2","inscricaoEstadualTomador":"",)"
    R"("inscricaoMunicipalTomador":"","dddFixoTomador":"859","telefoneFixoTomador":"987654321",)"
    R"("emailTomador":"contato@tomadora.com.br","paisLocalPrestacaoServico":{"codigoBacen":0},)"
    R"("localPrestacaoServico":{"codIBGE":2304400},"servico":{"codigo":"01.07"},"aliquota":2,)"
    R"("issRetidoPeloTomador":"NAO","discriminacaoServico":"","valorTotal":150.5,"valorDeducoes":0,)"
    R"("descontoCondicionado":0,"descontoIncondicionado":10,"valorBaseCalculo":140.5,"cofins":0,"csll":0,)"
    R"("inss":0,"irrf":0,"pisPasep":1.25,"rpsDataEmissaoStr":"05/03/2024","rpsSerie":"A","rpsNumero":77,)"
    R"("tokenRPS":"Tk-Aspec-1"}])";

} // namespace

// The stored RPS read and written again as the city's request, key for key; then the cases that change a
// key's name or value, and the numbers the city takes as integers refused naming the key.
TEST_F(CidadeAspec, TheRequestWrittenFromTheNote) {
    TNotaFiscal& n = carregar();
    // The generated text ends with CR LF, added here because the constant has none.
    EXPECT_EQ(n.GerarXML().toStdString(), std::string(kPedidoAspec) + "\r\n");

    // A reference into the same note for the whole table, so the changes pile up from case to
    // case. A case therefore checks only the keys it touches, and a new one should not assume the
    // note is as loaded.
    TNFSe& x = n.NFSe();
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        QStringList contem;
    };
    // The kind of document decides the key's name: a CPF turns cnpjPessoaPrestador into
    // cpfPessoaPrestador. A missing date is written as 30/12/1899 rather than left empty, and any
    // ISS situation tested here other than withheld gives "NAO". In the last row the raw string
    // expects a backslash before the quotes and a backslash with n for the line break, while the
    // euro sign stays as it is.
    const Caso casos[] = {
        {"a CPF keeps its punctuation",
         [&x] { x.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {R"([{"cpfPessoaPrestador":"123.456.789-09",)"}},
        {"a CPF taker",
         [&x] { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909"); },
         {R"("cpfPessoaTomador":"12345678909")"}},
        {"no RPS date", [&x] { x.DataEmissaoRps = QDateTime(); }, {R"("rpsDataEmissaoStr":"30/12/1899")"}},
        {"ISS withheld",
         [&x] { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao; },
         {R"("issRetidoPeloTomador":"SIM")"}},
        {"nor withheld nor normal",
         [&x] { x.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stSubstituicao; },
         {R"("issRetidoPeloTomador":"NAO")"}},
        {"no phone",
         [&x] { x.Tomador.Contato.Telefone.clear(); },
         {R"("dddFixoTomador":"","telefoneFixoTomador":"")"}},
        {"the place the provider's",
         [&x] {
             // Now codIBGE has to come from the provider's address, 2111300, and no longer from
             // the taker's 2304400.
             x.LogradouLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpPrestador;
             x.Prestador.Endereco.CodigoMunicipio = QStringLiteral("2111300");
         },
         {R"("codIBGE":2111300)"}},
        {"quotes, line breaks and a euro",
         [&x] { x.Servico.Discriminacao = QStringLiteral("Preço \"fixo\"\n€ 10"); },
         {R"("discriminacaoServico":"Preço \"fixo\"\n€ 10")"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.mudar();
        const QString t = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    }

    // The note is loaded again for each key because the table above left the earlier one changed;
    // among other things its place of service is now the provider's, and clearing the taker's city
    // would then have no effect.
    for (const char* campo : {"rpsNumero", "codIBGE"}) {
        SCOPED_TRACE(campo);
        TNotaFiscal& m = carregar();
        if (QByteArray(campo) == "rpsNumero")
            m.NFSe().IdentificacaoRps.Numero = QStringLiteral("77A");
        else
            m.NFSe().Tomador.Endereco.CodigoMunicipio.clear();
        try {
            m.GerarXML();
            // Reached only if nothing was thrown, that is, if the request was written despite the
            // bad number.
            ADD_FAILURE() << "escrito sem " << campo;
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(campo))) << e.Message().toStdString();
        }
    }
}

// The stored NFS-e and RPS shapes: the situation only with "Cancelamento", the taker's kind by its type and
// city, a unit value of four places, ISS not withheld when the note does
// not say it is, accents kept, and the items replaced on a second reading.
TEST_F(CidadeAspec, TheStoredNotesRead) {
    // %2, %3 and %4 stand for whole JSON members that bring their own comma, so an empty argument
    // removes the member and the text still parses. "Motivo" is always present, which lets the
    // cases show when it is ignored.
    const QString modelo = QStringLiteral(
        R"({"DadosNfse":{"NumeroNfse":"321","CodigoValidacao":"AB-9","LinkNfse":"https://c.br/n?a=1&amp;b=2",)"
        R"("DataEmissao":"2024-03-05T10:20:30","Competencia":"2024-03-01","SituacaoNfse":"%1",%2)"
        R"("Motivo":"Erro de digitação","Observacoes":"uma;DUAS","Rps":{"Serie":"B","Numero":"8"},)"
        R"("Valores":{"ValorServicos":100,"ValorPis":1,"ValorCofins":2,"DescontoCondicionado":3,)"
        R"("DescontoIncondicionado":4%3},%4)"
        R"("Prestador":{"RazaoSocial":"Prestadora","Cnpj":"1.234.567/0001-95","Endereco":{"Municipio":"2111300"}},)"
        R"("Tomador":{"RazaoSocial":"José","NrDocumento":"%5","TipoPessoa":"%6",)"
        R"("Endereco":{"Municipio":"%7","Logradouro":"Praça São Luís"}},)"
        R"("Servicos":[{"Unidade":"UN","Descricao":"a;b","Quantidade":2,"ValorUnitario":10.12346}]}})");
    struct Caso {
        const char* nome;
        QString situacao, cancelamento, issRetidoValor, issRetido, documento, tipoPessoa, municipio;
        TStatusNFSe status;
        TnfseSituacaoTributaria retido;
        double valorIssRetido, liquido;
        TTipoPessoa tipo;
        QString cpfCnpj;
    };
    // The services are 100, with PIS 1, COFINS 2 and discounts of 3 and 4: 100 - 1 - 2 - 3 - 4 =
    // 90 net, or 85 when 5 of ISS is withheld. "-2" cancels only together with "Cancelamento", and
    // "-8" with it does not. A company is local if its city equals the provider's 2111300. The
    // twelve digits 765432000198 are filled up with zeros to fourteen.
    const Caso casos[] = {
        {"cancelled", "-2", R"("Cancelamento":{},)", "", "", "123.456.789-09", "F", "2111300",
         TStatusNFSe::snCancelado, TnfseSituacaoTributaria::stNormal, 0, 90, TTipoPessoa::tpPF,
         "12345678909"},
        {"-2 without Cancelamento", "-2", "", "", R"("IssRetido":"N",)", "98765432000198", "J", "2111300",
         TStatusNFSe::snNormal, TnfseSituacaoTributaria::stNormal, 0, 90, TTipoPessoa::tpPJdoMunicipio,
         "98765432000198"},
        {"withheld, another city", "-8", R"("Cancelamento":{},)", R"(,"ValorIssRetido":5)",
         R"("IssRetido":"S",)", "765432000198", "2", "2304400", TStatusNFSe::snNormal,
         TnfseSituacaoTributaria::stRetencao, 5, 85, TTipoPessoa::tpPJforaMunicipio, "00765432000198"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // All seven values go into one arg() call, which replaces the markers in a single pass, so
        // a value is never searched for markers itself.
        const QString texto = modelo.arg(k.situacao, k.cancelamento, k.issRetidoValor, k.issRetido,
                                         k.documento, k.tipoPessoa, k.municipio);
        TNotaFiscal& n = ler(texto);
        const TNFSe& x = n.NFSe();
        EXPECT_EQ(x.Numero, "321");
        EXPECT_EQ(x.CodigoVerificacao, "AB-9");
        // The link is stored with an HTML entity inside the JSON string, and it has to be decoded
        // to a plain ampersand.
        EXPECT_EQ(x.Link, "https://c.br/n?a=1&b=2");
        EXPECT_EQ(x.SeriePrestacao, "B");
        EXPECT_EQ(x.DataEmissao.time(), QTime(10, 20, 30));
        EXPECT_EQ(x.Competencia.date(), QDate(2024, 3, 1));
        EXPECT_EQ(x.SituacaoNfse, k.status);
        // Although the text always gives a reason, it is taken over only when the note turned out
        // to be cancelled.
        EXPECT_EQ(x.MotivoCancelamento, k.status == TStatusNFSe::snCancelado ? "Erro de digitação" : "");
        // A semicolon in the stored text stands for a line break and becomes CR LF, here and in
        // the item's description.
        EXPECT_EQ(x.OutrasInformacoes, "uma\r\nDUAS");
        EXPECT_EQ(x.Servico.Valores.IssRetido, k.retido);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, k.valorIssRetido);
        // PIS 1 plus COFINS 2. The note's total two lines below is 100 less the discounts of 3 and
        // 4, with no withholding taken off, so it is 93 in all three cases.
        EXPECT_DOUBLE_EQ(x.Servico.Valores.RetencoesFederais, 3);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, k.liquido);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorTotalNotaFiscal, 93);
        // The stored number has thirteen digits, its leading zero lost; without punctuation it is
        // filled up to fourteen.
        EXPECT_EQ(x.Prestador.IdentificacaoPrestador.CpfCnpj, "01234567000195");
        EXPECT_EQ(x.Prestador.Endereco.CodigoMunicipio, "2111300");
        // Neither the city's name nor its state is in the text; both have to be found from the
        // code 2111300.
        EXPECT_EQ(x.Prestador.Endereco.xMunicipio, "São Luís");
        EXPECT_EQ(x.Prestador.Endereco.UF, "MA");
        EXPECT_EQ(x.Tomador.RazaoSocial, "José");
        EXPECT_EQ(x.Tomador.Endereco.Endereco, "Praça São Luís");
        EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, k.tipo);
        EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, k.cpfCnpj);
        ASSERT_EQ(x.Servico.ItemServico.Count(), 1);
        EXPECT_EQ(x.Servico.ItemServico[0]->Descricao, "a\r\nb");
        // 10.12346 is rounded to four places first, and the total is 2 x 10.1235 = 20.247.
        // Multiplying before rounding would give 20.24692.
        EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->ValorUnitario, 10.1235);
        EXPECT_DOUBLE_EQ(x.Servico.ItemServico[0]->ValorTotal, 20.247);
        // Read again into the same note: one item still.
        n.LerXML(texto);
        // Guards against items being appended to those of the earlier reading, which would leave
        // two.
        EXPECT_EQ(n.NFSe().Servico.ItemServico.Count(), 1);
    }

    // The RPS shape: its activity, the provider's registration, "Valores" without "IssRetido".
    TNotaFiscal& r = ler(QStringLiteral(
        R"({"DadosNota":{"NaturezaOperacao":"2","Atividade":{"Codigo":"0107","CodigoCnae":"6201501",)"
        R"("CodigoLc116":"01.07"},"Prestador":{"InscricaoMunicipal":"555"},"Valores":{"ValorServicos":10},)"
        R"("Rps":{"DataEmissao":"2024-03-05","Numero":"9","Serie":"C"}}})"));
    // Both codes come from "Atividade". The service item is taken from CodigoLc116, "01.07", and
    // not from Codigo, "0107".
    EXPECT_EQ(r.NFSe().Servico.CodigoCnae, "6201501");
    EXPECT_EQ(r.NFSe().Servico.ItemListaServico, "01.07");
    EXPECT_EQ(r.NFSe().Prestador.IdentificacaoPrestador.InscricaoMunicipal, "555");
    EXPECT_EQ(r.NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(r.NFSe().IdentificacaoRps.Numero, "9");
    EXPECT_EQ(r.NFSe().DataEmissaoRps.date(), QDate(2024, 3, 5));

    // An RPS whose text names the note's key is still an RPS.
    TNotaFiscal& d = ler(QStringLiteral(
        R"({"DadosNota":{"Observacoes":"Substitui a DadosNfse 12","Rps":{"Numero":"10","Serie":"C"}}})"));
    // The shape has to be told by the object actually present: a search of the raw text for
    // "DadosNfse" would find it in the remarks and take this RPS for an issued note.
    EXPECT_EQ(d.NFSe().tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(d.NFSe().IdentificacaoRps.Numero, "10");
    EXPECT_EQ(d.NFSe().OutrasInformacoes, "Substitui a DadosNfse 12");

    // Neither shape holds an object: nothing read; an empty or malformed text says so.
    EXPECT_FALSE(ler(QStringLiteral(R"({"DadosNota":"x"})")).LerXML(QStringLiteral(R"({"DadosNota":"x"})")));
    // The second text breaks off before its closing braces. It already gives a number by then, so
    // the empty Numero checked below proves that nothing was taken from a text that does not
    // parse.
    for (const QString& t : {QString(), QStringLiteral(R"({"DadosNfse":{"NumeroNfse":"1")")}) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        try {
            n->LerXML(t);
            ADD_FAILURE() << "lido: " << t.toStdString();
        } catch (const ERUVeException& e) {
            EXPECT_FALSE(e.Message().isEmpty());
            EXPECT_TRUE(n->NFSe().Numero.isEmpty());
        }
    }
}

// A value the reader does not know: in a note the city issued an alert, the note read whole; in an RPS a
// refusal that leaves the note as it was. A withholding the city says "NAO" is none, "SIM" one; an amount
// or a date that is none refuses either shape.
TEST_F(CidadeAspec, UnknownValuesAlertInAnIssuedNoteAndRefuseAnRps) {
    struct Caso {
        const char* nome;
        const char* json;
        bool lido;
        const char* alerta; // the element an alert names; null for none
        // Defaulted so that only the row that expects a withholding has to name it.
        TnfseSituacaoTributaria retido = TnfseSituacaoTributaria::stNormal;
    };
    // The same kind of unknown code is judged by the shape around it: "TipoPessoa":"X" is an alert
    // in DadosNfse and a refusal in DadosNota. Broken values are not tolerated in either: "dez" is
    // no amount, "05/03/2024" is not in the year-first form the reader takes, and one bad item
    // refuses the list even after a good one.
    const Caso casos[] = {
        {"an issued note's unknown kind of taker",
         R"({"DadosNfse":{"NumeroNfse":"321","Tomador":{"TipoPessoa":"X","NrDocumento":"1"}}})", true,
         "TipoPessoa"},
        {"an issued note's unknown situation",
         R"({"DadosNfse":{"NumeroNfse":"321","SituacaoNfse":"abc","Cancelamento":{}}})", true,
         "SituacaoNfse"},
        {"an issued note's unknown withholding", R"({"DadosNfse":{"NumeroNfse":"321","IssRetido":"talvez"}})",
         true, "IssRetido"},
        {"an RPS's unknown kind of taker", R"({"DadosNota":{"Tomador":{"TipoPessoa":"X"}}})", false, nullptr},
        {"an RPS's unknown nature", R"({"DadosNota":{"NaturezaOperacao":"99"}})", false, nullptr},
        {"an RPS's unknown withholding", R"({"DadosNota":{"IssRetido":"X"}})", false, nullptr},
        {"NAO withholds nothing", R"({"DadosNota":{"IssRetido":"NAO","Rps":{"Numero":"5"}}})", true, nullptr},
        {"SIM withholds", R"({"DadosNota":{"IssRetido":"SIM","Rps":{"Numero":"5"}}})", true, nullptr,
         TnfseSituacaoTributaria::stRetencao},
        {"an issued note's amount that is none",
         R"({"DadosNfse":{"NumeroNfse":"321","Valores":{"ValorServicos":"dez"}}})", false, nullptr},
        {"an item that is no object", R"({"DadosNota":{"Servicos":[{"Descricao":"a"},"b"]}})", false,
         nullptr},
        {"an issued note's date that is none",
         R"({"DadosNfse":{"NumeroNfse":"321","DataEmissao":"05/03/2024"}})", false, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nfse->NotasFiscais().New();
        // Starts as false so that a thrown refusal and a false result both count as not read. An
        // exception is a failure only where the case expects the note to be read.
        bool lido = false;
        try {
            lido = n->LerXML(QString::fromUtf8(k.json));
        } catch (const ERUVeException& e) {
            EXPECT_FALSE(k.lido) << e.Message().toStdString();
        }
        EXPECT_EQ(lido, k.lido);
        // The refused texts with number 321 must not leave it behind: a refusal changes nothing in
        // the note, even for values that were readable.
        if (!k.lido) {
            EXPECT_TRUE(n->NFSe().Numero.isEmpty());
            EXPECT_TRUE(n->NFSe().IdentificacaoRps.Numero.isEmpty());
            continue;
        }
        // The alerts are kept by the provider and not by the note. The provider is the same for
        // the whole table, so a count of one in consecutive cases also shows that a new reading
        // drops the earlier alerts.
        const QStringList alertas = prov->AlertasLeitura();
        EXPECT_EQ(alertas.size(), k.alerta ? 1 : 0) << alertas.join(QLatin1Char('|')).toStdString();
        if (k.alerta && !alertas.isEmpty())
            EXPECT_TRUE(alertas[0].startsWith(QLatin1String(k.alerta))) << alertas[0].toStdString();
        // An unknown withholding such as "talvez" raises its alert and falls back to not withheld.
        EXPECT_EQ(n->NFSe().Servico.Valores.IssRetido, k.retido);
    }
}

// The component's INI form: the NFS-e form with its identification and cancellation reason.
TEST_F(CidadeAspec, TheIniForm) {
    nfse->NotasFiscais().Clear();
    // Fatal because the first note is read right after it. Amounts in this form use a decimal
    // comma, "100,50" for 100.5, and the semicolon in the description becomes CR LF as in the JSON
    // notes.
    ASSERT_TRUE(nfse->NotasFiscais().LoadFromIni(
        QStringLiteral("[IdentificacaoNFSe]\nTipoXML=NFSE\nNumero=55\nCodigoVerificacao=XYZ\nStatusNFSe=2\n"
                       "[NFSeCancelamento]\nMotivoCancelamento=Duplicada\n"
                       "[IdentificacaoRps]\nNumero=12\nSerie=A\nDataEmissaoRps=05/03/2024\n"
                       "[Tomador]\nCNPJCPF=98765432000198\nRazaoSocial=Tomadora\n"
                       "[Servico]\nItemListaServico=01.07\nDiscriminacao=um;dois\n"
                       "[Valores]\nValorServicos=100,50\nAliquota=2\nISSRetido=2\n")));
    const TNFSe& x = nfse->NotasFiscais()[0]->NFSe();
    EXPECT_EQ(x.Numero, "55");
    EXPECT_EQ(x.CodigoVerificacao, "XYZ");
    EXPECT_EQ(x.IdentificacaoRps.Numero, "12");
    EXPECT_EQ(x.Tomador.IdentificacaoTomador.CpfCnpj, "98765432000198");
    EXPECT_EQ(x.Servico.Discriminacao, "um\r\ndois");
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 100.5);
}

// The emission against the city's answers: the number and code taken; the array refusal's "msg"; the error
// object at HTTP 400 with its details last first; a test environment a failure naming it; the doubled brace
// repaired only when the answer does not parse; an empty, HTML or cut answer a Portuguese error.
TEST_F(CidadeAspec, TheEmissionAgainstTheCitysAnswers) {
    // An empty descricao means that the wording is not compared. In codigos, an empty list means
    // no error, while a list with one empty string means one error without a code. tipo comes last
    // with a default, so only the HTML row gives it.
    struct Caso {
        const char* nome;
        int status;
        std::string corpo;
        QStringList codigos;
        QString descricao, correcao, numero;
        std::string tipo = "application/json";
    };
    // The 902 answer contains the same brace, quote, brace run that breaks the 903 one, but there
    // it is valid JSON; repairing before trying to parse would spoil its verification code.
    // "ERRO-105" yields 105, while "E1" is too short to yield a code. The details come in reverse,
    // três, dois, um, after "Peça outro". The test environment's answer has number 904, yet no
    // number may be reported.
    const Caso casos[] = {
        {"issued",
         200,
         R"({"numeroNFSe":"901","codigoVerificacao":"ZX-1","msg":"NFS-e emitida"})",
         {},
         "",
         "",
         "901"},
        {"issued, a text holding the doubled brace",
         200,
         R"({"numeroNFSe":"902","codigoVerificacao":"}"})",
         {},
         "",
         "",
         "902"},
        {"the doubled brace repaired", 200, R"({"numeroNFSe":"903","x":{"y":"z"}"})", {}, "", "", "903"},
        {"an array refusal", 200, R"([{"msg":"RPS já emitido"}])", {""}, "RPS já emitido", "", ""},
        {"the error object at 400",
         400,
         R"({"Message":{"Code":"ERRO-105","Message":"Token inválido","MessageDev":"não confere",)"
         R"("Detail":"Peça outro","DetailError":["um","dois","três"]}})",
         {"105"},
         "Token inválido\rnão confere",
         "Peça outro\r\rtrês\rdois\rum",
         ""},
        {"a short code", 400, R"({"Message":{"Code":"E1","Message":"Falhou"}})", {""}, "Falhou", "", ""},
        {"a test environment",
         200,
         R"({"numeroNFSe":"904","codigoVerificacao":"T","msg":"AMBIENTE DE TESTE: nota não vale"})",
         {"X999"},
         "AMBIENTE DE TESTE: nota não vale",
         "ENTRAR EM CONTATO COM A PREFEITURA PARA PEDIR A MUDANÇA PARA "
         "AMBIENTE EM PRODUÇÃO DO CNPJ DO EMISSOR",
         ""},
        {"no number", 200, R"({"msg":"ok"})", {"X203"}, "", "", ""},
        {"an HTML page", 502, "<html><body>Bad Gateway</body></html>", {"X999"}, "", "", "", "text/html"},
        {"a cut answer", 200, R"({"numeroNFSe":"9)", {"X999"}, "", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The note is loaded afresh because an emission may have changed it, and the answer is set
        // before emitir() sends the request.
        carregar();
        responder(k.status, k.corpo, k.tipo);
        TNFSeEmiteResponse& r = emitir();
        EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, k.codigos.isEmpty());
        EXPECT_EQ(r.NumeroNota, k.numero);
        // Confirms that the answer was read as it came, with the brace still in the code.
        if (k.numero == QLatin1String("902"))
            EXPECT_EQ(r.CodigoVerificacao, "}");
        if (!k.descricao.isEmpty()) {
            EXPECT_EQ(r.Erros()[0]->Descricao, k.descricao);
            EXPECT_EQ(r.Erros()[0]->Correcao, k.correcao);
        }
        // Covers the rows whose wording is not compared: an error may have any text there, but not
        // a blank one.
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.trimmed().isEmpty()) << textos(r.Erros());
    }
    // The request as the city got it: posted JSON in UTF-8, no Authorization header.
    const talvex::test::NFSeRequisicao q = sim->requisicoes().back();
    // This is the request of the last row. The same note was loaded for all rows, so it can be
    // compared with the constant; the body must lack the line break that GerarXML adds.
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.path, (kBase + QStringLiteral("/prefeitura/ws/nfse/emitir")).toStdString());
    EXPECT_EQ(q.contentType, "application/json; charset=utf-8");
    EXPECT_TRUE(q.authorization.empty());
    EXPECT_EQ(q.body, std::string(kPedidoAspec));
    // The key travels in the body, and in no file kept or line logged.
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("Tk-Aspec-1")) << a.toStdString();
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("Tk-Aspec-1")));
}

// One RPS at a time; a company without its key, and every other operation, refused before anything is sent.
TEST_F(CidadeAspec, RefusedBeforeSending) {
    // Counted before the first attempt and compared at the very end, so a request sent by any of
    // the refused calls would be noticed.
    const size_t antes = sim->requisicoes().size();
    carregar();
    // Loads a second copy beside the first; two notes in the list are what X003 refuses.
    nfse->NotasFiscais().LoadFromFile(arquivo(QStringLiteral("nota.json")));
    EXPECT_EQ(codigos(emitir().Erros()), QStringList{"X003"});

    // The note is then loaded again to get back to a single one, so that the missing key is the
    // only reason left for a refusal and X006 is what comes out.
    nfse->Configuracoes().Geral().Emitente.WSChaveAcesso.clear();
    carregar();
    EXPECT_EQ(codigos(emitir().Erros()), QStringList{"X006"});

    // These refusals are thrown instead of being listed in a response, which is why they go
    // through erroDe and are recognised by their message.
    const std::function<void()> outras[] = {
        [this] { nfse->ConsultarNFSePorNumero(QStringLiteral("1")); },
        [this] { nfse->ConsultarNFSePorRps(QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1")); },
    };
    for (const auto& f : outras)
        EXPECT_TRUE(erroDe(f).contains(QStringLiteral("não implementado para este provedor")));
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// --- plain http
// ---------------------------------------------------------------------------------------------

namespace {

// An Aspec municipality's own host over plain http on loopback, keeping what reaches it.
struct PrefeituraAspecHttp {
    // Binding before the thread starts makes the port known to url() at once, and letting the
    // system choose it avoids clashes. The loop then waits until the server is listening, so that
    // neither the first request nor a stop() from the destructor comes too early.
    PrefeituraAspecHttp() {
        // Runs on the server's thread for a POST to any path. The body is stored before the answer
        // goes out, so read corpo only once the client's call has returned.
        server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ++pedidos;
            corpo = req.body;
            res.set_content(R"({"numeroNFSe":"1","codigoVerificacao":"A"})", "application/json");
        });
        porta = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // stop() has to come first: it ends the listening loop, without which join() would wait
    // forever. The join is needed because destroying a thread that is still joinable ends the
    // program.
    ~PrefeituraAspecHttp() {
        server.stop();
        thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/prefeitura/ws/nfse/emitir").arg(porta); }
    httplib::Server server;
    std::thread thread;
    int porta = 0;
    // Atomic because the handler raises it on the server's thread while the test reads it on its
    // own.
    std::atomic<int> pedidos{0};
    std::string corpo;
};

// The Aspec client with the program's table standing in for the shipped one.
class ClienteAspecComTabela : public TRUVeNFSeXWebserviceAspec {
public:
    using TRUVeNFSeXWebserviceAspec::TRUVeNFSeXWebserviceAspec;
    void tabelaDoPrograma(const TabelaCidades* t) { FPTabelaCidadesPrograma = t; }
};

// Adds nothing to its base; it gives the plain http test a suite name of its own.
class AspecHttp : public TransporteNFSe {};

} // namespace

// The city table's own http address takes the request with the key in its body, the log saying the service
// is not encrypted; an http address the table does not give (an answer's link, a redirect's target, an https
// address written as http) gets nothing.
TEST_F(AspecHttp, TheKeyGoesOverHttpOnlyToTheCityTablesAddress) {
    PrefeituraAspecHttp cidade;
    nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("Tk-Http-9");
    const QString linha =
        QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=CE\nProvedor=Aspec\nProGerarNFSe=%1\n");
    // The configuration names the http address in all four cases. Only the table handed to the
    // client differs, which shows that a configured address alone does not let the key out.
    nfse->Configuracoes().WebServices().Params = linha.arg(cidade.url()).split(QLatin1Char('\n'));
    nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
    TabelaCidades propria, https, outra;
    propria.Carregar(linha.arg(cidade.url()));
    // Same host, port and path as the real address with just the scheme changed, so a comparison
    // that overlooked the scheme would wrongly let this one through.
    https.Carregar(
        linha.arg(QString(cidade.url()).replace(QStringLiteral("http:"), QStringLiteral("https:"))));
    // Plain http on the same host and path but with port 1, so matching only the host would not be
    // enough either.
    outra.Carregar(linha.arg(QStringLiteral("http://127.0.0.1:1/prefeitura/ws/nfse/emitir")));
    // Holds the key just as a real request would, and is compared byte for byte with what the
    // server received.
    const QString pedido = QStringLiteral(R"([{"rpsNumero":1,"tokenRPS":"Tk-Http-9"}])");
    struct Caso {
        const char* nome;
        const TabelaCidades* tabela;
        bool enviado;
    };
    const Caso casos[] = {
        {"the table's http address", &propria, true},
        {"the table gives it over https", &https, false},
        {"another http address", &outra, false},
        {"the shipped table, which names no such city", nullptr, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const int antes = cidade.pedidos;
        // Cleared for each case, so the warning about the missing encryption must come from this
        // very call and not from the first one.
        log.clear();
        ClienteAspecComTabela cli(nfse.get(), TMetodo::tmGerar, cidade.url(), QStringLiteral("POST"));
        // The table has to be in place before GerarNFSe, where the address is judged.
        cli.tabelaDoPrograma(k.tabela);
        const QString erro = erroDe([&] { cli.GerarNFSe(QString(), pedido); });
        // Checked whether or not the call succeeds, since a refusal that quoted the request would
        // give the key away in its message.
        EXPECT_FALSE(erro.contains(QStringLiteral("Tk-Http-9"))) << erro.toStdString();
        if (k.enviado) {
            // erroDe returns this marker when nothing was thrown, so the comparison means that the
            // call went through.
            EXPECT_EQ(erro, "<sem erro>");
            EXPECT_EQ(cidade.pedidos, antes + 1);
            EXPECT_EQ(cidade.corpo, pedido.toStdString());
            EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("não é criptografado")))
                << log.join(u'\n').toStdString();
        } else {
            // The message alone would not prove the refusal came in time; the unchanged counter
            // shows that nothing reached the server.
            EXPECT_EQ(cidade.pedidos, antes);
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Endereço recusado:"))) << erro.toStdString();
        }
        EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("Tk-Http-9")));
    }
}
