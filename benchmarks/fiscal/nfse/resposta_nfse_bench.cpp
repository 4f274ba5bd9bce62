// The reading of an ABRASF 2.0x synchronous batch answer of 50 NFS-e (each note found, numbered, read into
// its RPS and kept as text), beside its floor in alternating blocks of the same run: libxml2's parse of the
// same bytes, the tree freed.

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "tests/fiscal/nfse/provedor_abrasf2_teste.h"

#include "alternado.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

// The answer's reading, reached as the send road reaches it.
class Leitor : public ProvedorAbrasf2Teste {
public:
    using ProvedorAbrasf2Teste::ProvedorAbrasf2Teste;
    using ProvedorAbrasf2Teste::TratarRetornoEmite;
};

// Each %1 takes the same number, so nota(7) gives Id "n7", note number 7, code CV7 and RPS number
// 7 of series A. Keeping the note's number equal to its RPS's is what lets the benchmark check the
// result by position. The text also carries character references (&amp; and &#186;) that a reader
// has to decode.
QString nota(int i) {
    const QString n = QString::number(i);
    return QStringLiteral(
               "<CompNfse><Nfse versao=\"2.02\"><InfNfse Id=\"n%1\"><Numero>%1</Numero>"
               "<CodigoVerificacao>CV%1</CodigoVerificacao><DataEmissao>2024-03-05T10:20:30-03:00</"
               "DataEmissao>"
               "<ValoresNfse><BaseCalculo>100.00</BaseCalculo><Aliquota>5.00</Aliquota><ValorIss>5.00</"
               "ValorIss>"
               "<ValorLiquidoNfse>100.00</ValorLiquidoNfse></ValoresNfse><PrestadorServico>"
               "<IdentificacaoPrestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>123"
               "</InscricaoMunicipal></IdentificacaoPrestador><RazaoSocial>Oficina &amp; Filhos</RazaoSocial>"
               "<Endereco><Endereco>Rua A</Endereco><Numero>10</Numero><Bairro>Centro</Bairro>"
               "<CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf><Cep>01001000</Cep></Endereco>"
               "</PrestadorServico><OrgaoGerador><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf>"
               "</OrgaoGerador><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico Id=\"r%1\"><Rps>"
               "<IdentificacaoRps><Numero>%1</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
               "<DataEmissao>2024-03-05</DataEmissao><Status>1</Status></Rps><Competencia>2024-03-01"
               "</Competencia><Servico><Valores><ValorServicos>100.00</ValorServicos><ValorIss>5.00</"
               "ValorIss>"
               "<Aliquota>5.00</Aliquota></Valores><IssRetido>2</IssRetido><ItemListaServico>14.01"
               "</ItemListaServico><Discriminacao>Conserto de motor n&#186; %1</Discriminacao>"
               "<CodigoMunicipio>3550308</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>"
               "<Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>123"
               "</InscricaoMunicipal></Prestador><Tomador><IdentificacaoTomador><CpfCnpj><Cpf>12345678909"
               "</Cpf></CpfCnpj></IdentificacaoTomador><RazaoSocial>Ana</RazaoSocial></Tomador>"
               "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
               "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>")
        .arg(n);
}

// The default namespace stands on the root alone and covers every note inside it. With `notas` at
// 0 the list is simply empty.
QString resposta(int notas) {
    QString r =
        QStringLiteral("<EnviarLoteRpsSincronoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                       "<NumeroLote>1</NumeroLote><DataRecebimento>2024-03-05T10:20:31</DataRecebimento>"
                       "<Protocolo>P1</Protocolo><ListaNfse>");
    // Counts from 1, so the last note bears the number `notas`; the check after each reading
    // relies on it.
    for (int i = 1; i <= notas; ++i)
        r += nota(i);
    return r + QStringLiteral("</ListaNfse></EnviarLoteRpsSincronoResposta>");
}

void BM_LeituraRespostaAbrasf2(benchmark::State& state) {
    const int n = int(state.range(0));
    // The factory makes the component build a Leitor as its provider, which the dynamic_cast below
    // depends on: with another type the cast to a reference would throw.
    TRUVeNFSeX nfse{[](TRUVeNFSeX& c) { return TRUVeNFSeXProvider::Criar<Leitor>(c); }};
    // The reading alone: the notes' files are named, not written.
    QTemporaryDir pasta;
    nfse.Configuracoes().Arquivos().SetPathSalvar(pasta.path());
    nfse.Configuracoes().Arquivos().Salvar = false;
    nfse.SetProvider();
    auto& leitor = dynamic_cast<Leitor&>(*nfse.Provider());
    // Both forms are built once, outside the timed blocks: the reader takes the QString, libxml2
    // the UTF-8 bytes.
    const QString texto = resposta(n);
    const QByteArray bytes = texto.toUtf8();
    TNFSeEmiteResponse& r = nfse.WebService().Emite();
    talvex::bench::Alternar(
        state,
        [&] {
            // Every pass starts from fresh RPS, outside the clock. Notes left from the pass before
            // would already hold their numbers and could hide a reading that filled nothing.
            nfse.NotasFiscais().Clear();
            for (int i = 1; i <= n; ++i) {
                TNFSe& rps = nfse.NotasFiscais().New()->NFSe();
                // Number and series repeat those nota() writes in IdentificacaoRps, so each note
                // of the answer has its RPS in the list.
                rps.IdentificacaoRps.Numero = QString::number(i);
                rps.IdentificacaoRps.Serie = QStringLiteral("A");
            }
            // The response object is the same one in every pass; it is emptied so that the errors
            // and summaries counted below belong to this reading only.
            r.Clear();
            r.ModoEnvio = TmodoEnvio::meLoteSincrono;
            r.ArquivoRetorno = texto;
            QElapsedTimer t;
            // Started after the preparation, so only the reading is measured.
            t.start();
            leitor.TratarRetornoEmite(r);
            const double s = double(t.nsecsElapsed()) / 1e9;
            // For n = 50 this asks for no errors, 50 summaries and "50" as the number of the note
            // at index 49. The preparation fills only the RPS number, so NFSe().Numero can come
            // only from the answer.
            if (r.Erros().Count() || r.Resumos().Count() != n ||
                nfse.NotasFiscais()[n - 1]->NFSe().Numero != QString::number(n)) {
                // Static, so the pointer handed to SkipWithError outlives this lambda.
                static std::string erro;
                erro = r.Erros().Count() ? r.Erros()[0]->Descricao.toStdString()
                                         : std::string("notas não lidas");
                state.SkipWithError(erro.c_str());
            }
            return s;
        },
        [&] {
            return talvex::bench::segundos([&] {
                // The encoding is given by hand because the text has no XML declaration.
                xmlDocPtr d = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
                benchmark::DoNotOptimize(d);
                xmlFreeDoc(d);
            });
        });
    // kIsRate divides the total by the measured time: 50 notes over 200 iterations in 0.5 s would
    // show 20,000 notes/s.
    state.counters["notas/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LeituraRespostaAbrasf2)->Arg(50)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
