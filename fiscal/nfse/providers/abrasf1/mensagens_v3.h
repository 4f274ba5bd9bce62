#pragma once

// The "version 3" messages some ABRASF 1.00 services publish: every message element in a schema namespace of
// its own (the package's base followed by the schema file), one schema file per operation and a header with
// data version 3. One table, used by every provider of these packages.

#include "fiscal/nfse/configuracao_provedor.h"
#include "fiscal/nfse/nfse_namespaces.h"

namespace talvex::nfse::v3 {

// The six messages of the ABRASF 1.00 packages, each in the namespace of its schema file under the
// package's base (ABase + "/" + APrefixo + the message's stem + "_envio" + ASufixo; none set without a base),
// and that file as its schema: enviar_lote_rps, consultar_situacao_lote_rps, consultar_lote_rps,
// consultar_nfse_rps, consultar_nfse and cancelar_nfse.
void AplicarNameSpacesDasMensagens(ConfiguracaoProvedor& AProvedor, const QString& ABase,
                                   const QString& APrefixo, const QString& ASufixo);

// The base of the target namespaces of the software house's version-3 package (GINFES_V03), which
// every city on that package uses.
inline const QString kBaseGinfes = QStringLiteral(TALVEX_XMLNS_GINFES);

// The message namespaces (ABase + "/" + file), the schema names (every other operation offers none) and the
// header, "ns2:cabecalho" in ABase + "/cabecalho_v03.xsd".
void AplicarMensagensV3(ConfiguracaoProvedor& AProvedor, const QString& ABase);

// The software house's version-3 package as its cities' services take it: the messages under "ns3", their
// types under "ns4", and the version-3 messages of kBaseGinfes.
void AplicarMensagensGinfes(ConfiguracaoProvedor& AProvedor);

} // namespace talvex::nfse::v3
