#pragma once

// The "version 3" messages some ABRASF 1.00 services publish: every message element in a schema namespace of
// its own (the package's base followed by the schema file), one schema file per operation and a header with
// data version 3. One table, used by every provider of these packages.

#include "fiscal/nfse/configuracao_provedor.h"

#include <span>

namespace talvex::nfse::v3 {

// A message whose namespace is its schema file under the package's base, and the schema it is checked
// against (none: the namespace only).
struct TMensagemEsquema {
    TDocElement TConfigMsgDados::*elemento;
    QString TConfigSchemas::*schema;
    const char* arquivo;
};

// Each message's namespace (ABase + "/" + file; none set without a base) and schema name.
void AplicarNameSpacesDasMensagens(ConfiguracaoProvedor& AProvedor, const QString& ABase,
                                   std::span<const TMensagemEsquema> AMensagens);

// The base of the target namespaces of the software house's version-3 package (GINFES_V03), which
// every city on that package uses.
inline const QString kBaseGinfes = QStringLiteral("http://www.ginfes.com.br");

// The message namespaces (ABase + "/" + file), the schema names (every other operation offers none) and the
// header, "ns2:cabecalho" in ABase + "/cabecalho_v03.xsd".
void AplicarMensagensV3(ConfiguracaoProvedor& AProvedor, const QString& ABase);

} // namespace talvex::nfse::v3
