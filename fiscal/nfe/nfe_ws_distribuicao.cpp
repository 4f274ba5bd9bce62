/*
 * Fetches distributed documents and events from the national environment and stores them under
 * names and folders derived from their content. The answer is first parsed, then checked as a
 * whole against the environment and key asked for, and only then handed to the shared storing
 * routine. That routine gets its decisions as callbacks: the file name, whether a name is
 * expected, the folder and whether to write. The schema of each item drives these choices, so a
 * new schema has to be added to the naming, the folder and the callbacks together.
 */
#include "fiscal/nfe/nfe_ws_distribuicao.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/distdfe_arquivos.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/nfe/campos_distribuicao.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_ws_consulta.h"
#include "platform/xml/xml_util.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace RUVeNFeConversao;

namespace talvex::nfe {

QString nomeArquivoDistribuicao(const TdocZipCollectionItem& AItem) {
    using S = TSchemaDFe;
    const QString chave = AItem.resDFe.chDFe.trimmed();
    // The key of a document comes from resDFe, that of a summarised event from resEvento, and a
    // processed event is named from its Id alone. An empty result means that no name can be
    // formed.
    switch (AItem.schema) {
    case S::schresNFe:
        return talvex::dfe::chaveDe44(chave) ? chave + QStringLiteral("-resNFe.xml") : QString();
    case S::schprocNFe:
        return talvex::dfe::chaveDe44(chave) ? chave + QStringLiteral("-nfe.xml") : QString();
    case S::schresEvento: {
        const QString chaveEvento = AItem.resEvento.chDFe.trimmed();
        if (!talvex::dfe::chaveDe44(chaveEvento) || AItem.resEvento.tpEvento == TRUVeTipoEvento::teNaoMapeado)
            return QString();
        // An event of type 110111 with sequence 1 gives 110111, the 44 digits of the key, then 01.
        // The padding keeps the sequence at two digits, so the numeric part has a fixed length.
        return talvex::dfe::onlyDigits(RUVeDFeConversao::TpEventoToStr(AItem.resEvento.tpEvento)) +
               chaveEvento +
               QStringLiteral("%1").arg(int(AItem.resEvento.nSeqEvento) % 100, 2, 10, QLatin1Char('0')) +
               QStringLiteral("-resEventoNFe.xml");
    }
    case S::schprocEventoNFe: {
        // "ID" + type (6) + key (44) + sequence (2).
        const QString id = talvex::dfe::digitosDoIdEvento(AItem.procEvento.Id, 52);
        return id.isEmpty() ? QString() : id + QStringLiteral("-procEventoNFe.xml");
    }
    default:
        return QString();
    }
}

} // namespace talvex::nfe

// The base is constructed before the member chNFe, so the base constructor must not read its
// value.
TDistribuicaoDFe::TDistribuicaoDFe(TRUVeNFe* AOwner)
    : ServicoDeDistribuicao(
          AOwner, Identidade{"TDistribuicaoDFe", TStatusRUVeNFe::stDistDFeInt, TLayOut::LayDistDFeInt},
          QStringLiteral("NFe"), talvex::nfe::campos::documentoDistribuido, chNFe, "nfeDistDFeInteresse") {}

// Version and address are emptied first so that those of an earlier call, perhaps for a key of
// another model, do not remain.
void TDistribuicaoDFe::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    // The national environment answers for every state; the key's model picks the table's section.
    LerEnderecoDoModelo(ModeloDaChave(chNFe), QStringLiteral("AN"));
}

QString TDistribuicaoDFe::GerarPathDistribuicao(const TdocZipCollectionItem& AItem) {
    using S = TSchemaDFe;
    TConfiguracoesNFe& c = ConfiguracoesDaFamilia();
    TArquivosConfNFe& arq = c.Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    if (arq.EmissaoPathNFe) {
        // The first valid date wins, in the order document issue, summarised event, processed
        // event. Without one, or with EmissaoPathNFe off, the current time picks the folder, so
        // the same document fetched on another day may go elsewhere.
        for (const QDateTime& d : {AItem.resDFe.dhEmi, AItem.resEvento.dhEvento, AItem.procEvento.dhEvento})
            if (d.isValid()) {
                data = d;
                break;
            }
    }
    const TresDFe& res = AItem.resDFe;
    // For events the CNPJ or CPF comes from the event itself, while the name and IE come from
    // resDFe and may be empty. Other schemas get an empty path.
    switch (AItem.schema) {
    case S::schresEvento:
        return arq.GetPathDownloadEvento(AItem.resEvento.tpEvento, res.xNome, AItem.resEvento.CNPJCPF, res.IE,
                                         data);
    case S::schprocEventoNFe:
        return arq.GetPathDownloadEvento(AItem.procEvento.tpEvento, res.xNome, AItem.procEvento.CNPJ, res.IE,
                                         data);
    case S::schresNFe:
    case S::schprocNFe:
        return arq.GetPathDownload(res.xNome, res.CNPJCPF, res.IE, data);
    default:
        return QString();
    }
}

bool TDistribuicaoDFe::TratarResposta() {
    using S = TSchemaDFe;
    if (!lerDistribuicao({QStringLiteral("nfeDistDFeInteresseResult"), QStringLiteral("nfeResultMsg")}))
        RespostaIlegivel(FretDistDFeInt->ErroLeitura());
    // An answer of the other environment, or documents of another key than the one asked for, are no
    // answer to this request: nothing of it is stored.
    talvex::nfe::conferirAmbienteDaResposta(ConfiguracoesDaFamilia().WebServices().Ambiente,
                                            FretDistDFeInt->tpAmb);
    const QString pedida = talvex::dfe::onlyDigits(chNFe);
    // The whole list is checked before anything is stored, so a mismatch in the last item also
    // keeps the first ones from being written. A query by NSU has no key and skips the check.
    if (!pedida.isEmpty())
        for (int i = 0; i < FretDistDFeInt->docZip().Count(); ++i) {
            const TdocZipCollectionItem& d = FretDistDFeInt->docZip()[i];
            // The key is looked for in the document summary, then the event summary, then the
            // processed event. An item with none of them passes, as there is nothing to compare.
            QString recebida = d.resDFe.chDFe;
            if (recebida.isEmpty())
                recebida = d.resEvento.chDFe;
            if (recebida.isEmpty())
                recebida = d.procEvento.chDFe;
            recebida = talvex::dfe::onlyDigits(recebida);
            if (!recebida.isEmpty() && recebida != pedida)
                throw ERUVeNFeException(
                    QStringLiteral(
                        "A resposta da SEFAZ traz o documento de chave %1 (NSU %2), mas a consulta "
                        "foi da chave %3. Nada foi gravado: consulte de novo pela chave.")
                        .arg(recebida, d.NSU, pedida));
        }

    TArquivosConfNFe& arq = ConfiguracoesDaFamilia().Arquivos();
    const auto evento = [](const TdocZipCollectionItem& i) {
        return i.schema == S::schresEvento || i.schema == S::schprocEventoNFe;
    };
    talvex::dfe::DistribuicaoArquivos regras;
    regras.nome = talvex::nfe::nomeArquivoDistribuicao;
    // These are the four schemas for which nomeArquivoDistribuicao can build a name; the two lists
    // must stay in step.
    regras.esperaNome = [evento](const TdocZipCollectionItem& i) {
        return evento(i) || i.schema == S::schresNFe || i.schema == S::schprocNFe;
    };
    regras.pasta = [this](const TdocZipCollectionItem& i) { return GerarPathDistribuicao(i); };
    // Events need both settings: with Salvar on and SalvarEvento off, documents are written and
    // events are not. With Salvar off nothing is written, whatever SalvarEvento says.
    regras.grava = [&arq, evento](const TdocZipCollectionItem& i) {
        return arq.Salvar && (!evento(i) || arq.SalvarEvento);
    };
    regras.listaComPasta = true;
    return guardarDocumentos(regras);
}
