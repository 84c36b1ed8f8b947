#pragma once

class clsManifest;

// The manifest editor's "Copy to Template": asks for a name and saves the manifest's header
// as it stands, saved or not, as a new template. An empty answer or Cancel saves nothing; a
// name longer than the template window accepts is cut to its 30 characters.
void CopyManifestToTemplate(const clsManifest& manifest);
